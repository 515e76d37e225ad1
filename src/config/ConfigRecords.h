/*
 * Describes the configuration records as macro lists and expands those lists into structs, keyed
 * managers and registry entries. A CONVOY_FIELDS list becomes the members, descriptors and field
 * visitor of one record, while CONVOY_CONFIG_TABLES names the key, the lookup method and the load
 * position of each table. The stored records carry no field names that the reader could check, so
 * a list's order and kinds are the binary layout: after changing one, the data must be packed
 * again with the same list. Managers start empty, and their lookups find nothing until a read has
 * filled them.
 */
#pragma once
// Records of the configuration tables and their managers.
//
// Each record's fields are given once, as an X-list in declared (= stored) order; the reader,
// the packer and the checks are all built from those lists. Table files of the packer
// (content/config/<name>.csv, in load order): Activities_DrawPool, Award, BattleForce,
// BattlePass, BattlePassLevel, Buff, Car, Constant, DailyApply, DailyQuest, DrawGroup,
// DrawPool, Effect, Hero, HeroLevelUp, HeroStarUp, IAP, Item, Motorcade, OfflineAward,
// PlayerExp, PlayerLevel, Pool, Shop, Skill, SkillTips, Soldier, SoldierDraw, SoldierLevelUp,
// Stage, Test, UnlockCar, UnlockSystem.
//
// Managers are lazily created singletons: Instance(), the insertion-ordered Dict() and the
// table's own lookup (GetDataByID / GetDataById / GetDataByLevel), which returns null for a
// missing key. Records are shared and read-only after the load.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigField.h"

namespace game {

// clang-format off
// ---- Battle tables -------------------------------------------------------------------------

#define CONVOY_FIELDS_Hero(X) \
  X(Int, ID)                  \
  X(Text, Name)               \
  X(Text, NameID)             \
  X(ListInt, HeroSource)      \
  X(Bool, IsOnline)           \
  X(Text, UIModel)            \
  X(Text, UIModelGet)         \
  X(Text, Model)              \
  X(Text, EnemyModel)         \
  X(Text, HeadIcon)           \
  X(Int, Quality)             \
  X(Text, Desc)               \
  X(Int, Herotype)            \
  X(ListInt, AttackSkill)     \
  X(ListInt, ActiveSkills)    \
  X(ListInt, PassiveSkills)   \
  X(Float, Atk)               \
  X(Float, Def)               \
  X(Float, Hp)                \
  X(Float, Dodge)             \
  X(Float, Hit)               \
  X(Float, Anti_Crit)         \
  X(Float, Critic)            \
  X(Float, Critic_Rate)       \
  X(Float, Move_Speed)        \
  X(Int, Car)                 \
  X(Int, Level_Up)            \
  X(Int, Star_Up)

// The manager looks rows up by ID alone; finding one by Code and Level means walking Dict(). Cost
// is a float here but an int in HeroStarUp, so the two need different handling.
#define CONVOY_FIELDS_HeroLevelUp(X) \
  X(Int, ID)                         \
  X(Int, Code)                       \
  X(Int, Level)                      \
  X(Float, Cost)                     \
  X(Float, Atk)                      \
  X(Float, Def)                      \
  X(Float, Hp)

// Hp, Atk, Def stand in another order than in HeroLevelUp. Swapping columns of the same kind does
// not make a read fail, it just puts the values into the wrong members, so do not align the two
// lists without repacking.
#define CONVOY_FIELDS_HeroStarUp(X) \
  X(Int, ID)                        \
  X(Int, Code)                      \
  X(Int, Level)                     \
  X(Int, Cost)                      \
  X(ListInt, Skill)                 \
  X(Float, Hp)                      \
  X(Float, Atk)                     \
  X(Float, Def)

// Each name serves as member name and as the field name the packer checks CSV columns against, so
// UlockStage must keep its spelling unless the CSV header and the code using it change too.
#define CONVOY_FIELDS_Soldier(X) \
  X(Int, ID)                     \
  X(Text, Name)                  \
  X(Text, NameID)                \
  X(Text, Model)                 \
  X(Text, EnemyModel)            \
  X(Text, HeadIcon)              \
  X(Int, Quality)                \
  X(Bool, IsOnline)              \
  X(Text, Desc)                  \
  X(Text, SourceSrc)             \
  X(Int, UlockStage)             \
  X(ListInt, AttackSkill)        \
  X(ListInt, ActiveSkills)       \
  X(ListInt, PassiveSkills)      \
  X(Int, Number)                 \
  X(Float, Atk)                  \
  X(Float, Def)                  \
  X(Float, Hp)                   \
  X(Float, Dodge)                \
  X(Float, Hit)                  \
  X(Float, Anti_Crit)            \
  X(Float, Critic)               \
  X(Float, Critic_Rate)          \
  X(Float, Move_Speed)           \
  X(Int, Level_Up)

// RelateId and Level are ordinary columns; as in HeroLevelUp, the dictionary is keyed by ID only.
#define CONVOY_FIELDS_SoldierLevelUp(X) \
  X(Int, ID)                            \
  X(Int, RelateId)                      \
  X(Int, Level)                         \
  X(Int, Number)                        \
  X(Float, Atk)                         \
  X(Float, Def)                         \
  X(Float, Hp)

// The key here is Id, not ID, and the table list must name it the same way. Attrs maps int to
// float and ExtValue maps text to float; both are stored as one text cell and parsed during the
// load, so a malformed cell fails the read of the table.
#define CONVOY_FIELDS_Skill(X) \
  X(Int, Id)                   \
  X(Int, SkillGroup)           \
  X(Int, LevelUI)              \
  X(Int, UnlockStar)           \
  X(Text, NameId)              \
  X(Text, Desc)                \
  X(Text, Icon)                \
  X(Bool, UI)                  \
  X(Int, SkillType)            \
  X(Text, AnimState)           \
  X(Int, Category)             \
  X(Int, CaromTimes)           \
  X(Float, AtkSpeed)           \
  X(Float, InitCd)             \
  X(Float, Cd)                 \
  X(Float, ReleaseDistance)    \
  X(Int, TargetType)           \
  X(Int, TargetCount)          \
  X(Int, CarLimit)             \
  X(Int, CheckBuff)            \
  X(Int, Sort)                 \
  X(Float, Radius)             \
  X(Float, Angle)              \
  X(Float, SkillOutput)        \
  X(Int, Buffs)                \
  X(Float, Time)               \
  X(DictIntFloat, Attrs)       \
  X(DictStringFloat, ExtValue) \
  X(Int, CastEffect)           \
  X(Int, CastEffectLefthand)   \
  X(Int, CastEffectRighthand)  \
  X(Int, MissileEffect)        \
  X(Int, ContinuousEffect)     \
  X(Float, MissileSpeed)       \
  X(Int, HitEffect)            \
  X(Int, CastSound)            \
  X(Int, HitSound)

// AtkSpeed, Harm, Hit and Defence are text, so GetFieldText hands them out unchanged, whereas
// CoolDown is an int and gets formatted. SkillType is text here and an int in Skill, so the two
// cannot be compared directly.
#define CONVOY_FIELDS_SkillTips(X) \
  X(Int, Id)                       \
  X(Int, SkillGroup)               \
  X(Int, SkillLevel)               \
  X(Int, CoolDown)                 \
  X(Text, AtkSpeed)                \
  X(Text, Harm)                    \
  X(Text, Hit)                     \
  X(Text, Defence)                 \
  X(ListString, WordShow)          \
  X(Text, SkillType)

// Attrs has the same kind as in Skill, so one routine can handle both maps.
#define CONVOY_FIELDS_Buff(X) \
  X(Int, Id)                  \
  X(Text, Name)               \
  X(Text, Desc)               \
  X(Int, BuffType)            \
  X(Int, GroupId)             \
  X(Bool, IsDebuff)           \
  X(Float, Duration)          \
  X(Int, CaromTimes)          \
  X(Float, SkillOutput)       \
  X(Float, IntervalTime)      \
  X(DictIntFloat, Attrs)      \
  X(Int, MaxOverlays)         \
  X(Int, EffectId)

#define CONVOY_FIELDS_Effect(X) \
  X(Int, Id)                    \
  X(Text, Path)                 \
  X(Int, BulletMove)            \
  X(Int, HitEffect)             \
  X(Int, EffectSwitch)          \
  X(Float, Scale)               \
  X(Int, Type)                  \
  X(Int, Position)

// Heropos is parsed into floats during the load. SoldierX, SoldierY and SoldierZ are only split
// into pieces of text, so a piece that is not a number passes the read and shows up when its user
// converts it.
#define CONVOY_FIELDS_Car(X) \
  X(Int, ID)                 \
  X(Text, Model)             \
  X(ListInt, Form)           \
  X(ListString, SoldierX)    \
  X(ListString, SoldierY)    \
  X(ListString, SoldierZ)    \
  X(Float, DropHeight)       \
  X(Float, DropHeight_Moto)  \
  X(Float, InitialX)         \
  X(ListFloat, Heropos)

// The lower-case star and car are the real member names; C++ and the descriptors keep the case as
// written. Enemy is a single text, unlike the int list Enemy_Team in Stage.
#define CONVOY_FIELDS_Motorcade(X) \
  X(Int, ID)                       \
  X(Int, star)                     \
  X(Int, Level)                    \
  X(Int, Hero)                     \
  X(Int, car)                      \
  X(Text, Enemy)

// PlayerExp is one int here, while the column of the same name in the PlayerExp table is a list
// with an entry per quality.
#define CONVOY_FIELDS_Stage(X) \
  X(Int, ID)                   \
  X(Int, Type)                 \
  X(Int, Gold)                 \
  X(Int, Special_Award)        \
  X(Int, Prestige_Award)       \
  X(Int, Exp_Award)            \
  X(Int, Solider_Award)        \
  X(Int, Hero_Award)           \
  X(Text, Award_Icon)          \
  X(Int, Level_Add)            \
  X(ListInt, Enemy_Team)       \
  X(Int, PlayerExp)

// SoldierPower and HeroPower pick among the numbered columns, so renaming or adding one has to be
// matched in their switches.
#define CONVOY_FIELDS_BattleForce(X) \
  X(Int, ID)                         \
  X(Int, Soldier1)                   \
  X(Int, Soldier2)                   \
  X(Int, Soldier3)                   \
  X(Int, Soldier4)                   \
  X(Int, Hero1)                      \
  X(Int, Hero2)                      \
  X(Int, Hero3)                      \
  X(Int, Hero4)                      \
  X(Float, HeroStar)

// Belongs to the unloaded tables: a reader and a manager are generated, but there is no registry
// entry. Its Hp, Atk, Def order differs from Soldier's Atk, Def, Hp.
#define CONVOY_FIELDS_Enemy(X) \
  X(Int, ID)                   \
  X(Text, Name)                \
  X(Text, Model)               \
  X(Int, Quality)              \
  X(Bool, IsOnline)            \
  X(Text, Desc)                \
  X(ListInt, AttackSkill)      \
  X(ListInt, ActiveSkills)     \
  X(ListInt, PassiveSkills)    \
  X(Int, Number)               \
  X(Float, Hp)                 \
  X(Float, Atk)                \
  X(Float, Def)                \
  X(Float, Dodge)              \
  X(Float, Hit)                \
  X(Float, Anti_Crit)          \
  X(Float, Critic)             \
  X(Float, Critic_Rate)        \
  X(Float, Move_Speed)         \
  X(Int, Level_Up)

// ---- Progression and shop tables -----------------------------------------------------------

#define CONVOY_FIELDS_Item(X) \
  X(Int, Id)                  \
  X(Text, Name)               \
  X(Text, Desc)               \
  X(Text, Icon)               \
  X(Int, Quality)             \
  X(Int, Type)                \
  X(Text, ExtValue)

// A cell of item such as "3;10|4;2" is read as key 3 with value 10 and key 4 with value 2. In
// random both sides stay text, so numbers in it are not checked by the load.
#define CONVOY_FIELDS_Award(X) \
  X(Int, ID)                   \
  X(Int, Cash)                 \
  X(Int, Gem)                  \
  X(Int, Exp)                  \
  X(DictIntInt, item)          \
  X(DictStringString, random)

// USPrice is a float and HKPrice an int, so a fraction can be stored only in the first.
#define CONVOY_FIELDS_IAP(X) \
  X(Int, ID)                 \
  X(Text, Name)              \
  X(Float, USPrice)          \
  X(Int, HKPrice)            \
  X(DictIntInt, Item)

// Price is a float, although the draw prices in Pool are ints. Item uses the same int-to-int cell
// form as the item column of Award.
#define CONVOY_FIELDS_Shop(X)  \
  X(Int, ID)                   \
  X(Text, Name)                \
  X(Text, DiscountDesc)        \
  X(Bool, IsOnline)            \
  X(Int, EventID)              \
  X(Text, ItemIcon)            \
  X(Int, PriceType)            \
  X(Float, Price)              \
  X(Bool, FirstPurchaseDouble) \
  X(Int, LimitedQuantity)      \
  X(Bool, LimitedTime)         \
  X(DictIntInt, Item)

// PoolID is separate from the key: GetDataByID expects ID, and passing a PoolID finds either
// nothing or an unrelated row wherever the two differ.
#define CONVOY_FIELDS_Pool(X)      \
  X(Int, ID)                       \
  X(Int, PoolID)                   \
  X(Int, CurrencyType)             \
  X(Int, SingleDrawPrice)          \
  X(Int, TenConsecutiveDrawsPrice) \
  X(Int, GuaranteeTimes)           \
  X(Int, GuaranteeCard)

// Carries both a PoolID, as Pool does, and a GroupID, as DrawGroup does. Neither is a key, so
// collecting the rows of one pool or group takes a pass over Dict().
#define CONVOY_FIELDS_DrawPool(X) \
  X(Int, ID)                      \
  X(Int, PoolID)                  \
  X(Int, GroupID)                 \
  X(Int, Weight)                  \
  X(Int, Type)                    \
  X(Int, Rarity)

#define CONVOY_FIELDS_DrawGroup(X) \
  X(Int, ID)                       \
  X(Int, GroupID)                  \
  X(Int, CardID)                   \
  X(Int, UnlockStage)              \
  X(Int, Level)                    \
  X(Int, Weight)                   \
  X(Int, Price)

// PriceCard and Weight are parsed independently and the reader does not compare their lengths, so
// code that walks them together has to check both sizes.
#define CONVOY_FIELDS_SoldierDraw(X) \
  X(Int, ID)                         \
  X(Int, UlockStage)                 \
  X(Int, SoldierLevel)               \
  X(Int, Price)                      \
  X(ListInt, PriceCard)              \
  X(ListInt, Weight)                 \
  X(Int, LuckyPointOutput)           \
  X(Int, LuckyPrice)                 \
  X(Int, MaxLuckyPoint)

// QuestParameters is keyed by text and QuestReward by int. GuaranteeCard is text here but an int
// in Pool.
#define CONVOY_FIELDS_DailyQuest(X) \
  X(Int, ID)                        \
  X(Int, Questtype)                 \
  X(Int, Questlist)                 \
  X(Int, Qweight)                   \
  X(Int, QuestNo)                   \
  X(Int, UnlockStage)               \
  X(Int, QuestTimes)                \
  X(DictStringInt, QuestParameters) \
  X(Int, Activeness)                \
  X(DictIntInt, QuestReward)        \
  X(Text, GuaranteeCard)            \
  X(Int, InterfaceID)               \
  X(Int, FrontQuest)

// Shares several column names with Shop but in another order, so the two lists cannot stand in for
// each other.
#define CONVOY_FIELDS_DailyApply(X) \
  X(Int, ID)                        \
  X(Text, Name)                     \
  X(Bool, IsOnline)                 \
  X(Text, ItemIcon)                 \
  X(Int, Type)                      \
  X(Float, Price)                   \
  X(DictIntInt, Item)               \
  X(Text, DiscountDesc)

// StartTime is kept as text and not interpreted by the load; the StartTime of Activities_DrawPool
// is an int.
#define CONVOY_FIELDS_BattlePass(X) \
  X(Int, ID)                        \
  X(Text, SeasonTitle)              \
  X(Text, StartTime)                \
  X(Int, Duration)

// A season's level is not a key either: match Season and Level while walking Dict().
#define CONVOY_FIELDS_BattlePassLevel(X) \
  X(Int, ID)                             \
  X(Int, Season)                         \
  X(Int, Level)                          \
  X(Int, Exp)                            \
  X(ListInt, Award1)                     \
  X(ListInt, Award2)                     \
  X(Bool, IsSpecial)

// The list member may share the table's name because the struct itself is called
// EntityData_PlayerExpCfg. Its entry 0 belongs to quality 1, as ExpForQuality reads it.
#define CONVOY_FIELDS_PlayerExp(X) \
  X(Int, ID)                       \
  X(Int, SourceType)               \
  X(Int, Level)                    \
  X(ListInt, PlayerExp)

// Has no ID column; Level is the key, which is why its lookup is GetDataByLevel. Two rows with the
// same Level would compete for one key.
#define CONVOY_FIELDS_PlayerLevel(X) \
  X(Int, Level)                      \
  X(Int, RequiredExp)                \
  X(ListInt, Reward)                 \
  X(Int, RewardType)

#define CONVOY_FIELDS_OfflineAward(X) \
  X(Int, ID)                          \
  X(Int, Stage)                       \
  X(Int, Cash)                        \
  X(Int, Gem)

// The key column is spelled Id, and the manager macro uses that spelling to find the member, so a
// mismatch with the table list does not compile.
#define CONVOY_FIELDS_UnlockSystem(X) \
  X(Int, Id)                          \
  X(Int, UnlockLevel)

// The underscore is part of the table name and passes into the class names, as in
// EntityData_Activities_DrawPoolCfgMgr. StartTime and EndTime are plain ints.
#define CONVOY_FIELDS_Activities_DrawPool(X) \
  X(Int, ID)                                 \
  X(Int, PoolID)                             \
  X(Int, StartTime)                          \
  X(Int, EndTime)                            \
  X(ListInt, RewardsTimes)                   \
  X(ListString, BoxReward)                   \
  X(Int, CurrencyType)                       \
  X(Int, SingleDrawPrice)                    \
  X(Int, TenConsecutiveDrawsPrice)           \
  X(Int, GuaranteeTimes)                     \
  X(Int, GuaranteeCard)                      \
  X(Text, DrawBackground)                    \
  X(ListInt, Description)

// Marked as not read by the game, yet it sits in the load list, so its bytes still have to be
// present in their place in the file.
#define CONVOY_FIELDS_UnlockCar(X) \
  X(Int, ID)                       \
  X(Int, Level)

// Has at least one column of each kind that FieldKindName knows, and is the only list using
// DictIntString, so it exercises all the cell parsers.
#define CONVOY_FIELDS_Test(X) \
  X(Int, ID)                  \
  X(Float, HP)                \
  X(Bool, HasUse)             \
  X(Text, Name1)              \
  X(Text, Name2)              \
  X(ListInt, Vec1)            \
  X(ListFloat, Vec2)          \
  X(ListString, Vec4)         \
  X(DictIntInt, Map1)         \
  X(DictIntFloat, Map2)       \
  X(DictIntString, Map4)      \
  X(DictStringInt, Map5)      \
  X(DictStringFloat, Map6)    \
  X(DictStringString, Map8)

// Id is text here, so the manager's key type becomes std::string instead of an int as in the other
// tables.
#define CONVOY_FIELDS_Text(X) \
  X(Text, Id)                 \
  X(Text, Info)               \
  X(Text, Info_Eng)

// Rows are keyed by ID, and keyName is not a lookup key. numValue is a float but numValues is a
// list of ints, so fractions fit only the single value.
#define CONVOY_FIELDS_Constant(X) \
  X(Int, ID)                      \
  X(Text, keyName)                \
  X(Float, numValue)              \
  X(Text, strValue)               \
  X(ListInt, numValues)           \
  X(ListString, strValues)

// The 33 tables of the file, in load order: T(Name, key field, lookup name, read by the game).
#define CONVOY_CONFIG_TABLES(T)                  \
  T(Activities_DrawPool, ID, GetDataByID, false) \
  T(Award, ID, GetDataByID, true)                \
  T(BattleForce, ID, GetDataByID, true)          \
  T(BattlePass, ID, GetDataByID, true)           \
  T(BattlePassLevel, ID, GetDataByID, true)      \
  T(Buff, Id, GetDataById, true)                 \
  T(Car, ID, GetDataByID, true)                  \
  T(Constant, ID, GetDataByID, true)             \
  T(DailyApply, ID, GetDataByID, true)           \
  T(DailyQuest, ID, GetDataByID, true)           \
  T(DrawGroup, ID, GetDataByID, true)            \
  T(DrawPool, ID, GetDataByID, true)             \
  T(Effect, Id, GetDataById, true)               \
  T(Hero, ID, GetDataByID, true)                 \
  T(HeroLevelUp, ID, GetDataByID, true)          \
  T(HeroStarUp, ID, GetDataByID, true)           \
  T(IAP, ID, GetDataByID, true)                  \
  T(Item, Id, GetDataById, true)                 \
  T(Motorcade, ID, GetDataByID, true)            \
  T(OfflineAward, ID, GetDataByID, true)         \
  T(PlayerExp, ID, GetDataByID, true)            \
  T(PlayerLevel, Level, GetDataByLevel, true)    \
  T(Pool, ID, GetDataByID, true)                 \
  T(Shop, ID, GetDataByID, true)                 \
  T(Skill, Id, GetDataById, true)                \
  T(SkillTips, Id, GetDataById, true)            \
  T(Soldier, ID, GetDataByID, true)              \
  T(SoldierDraw, ID, GetDataByID, true)          \
  T(SoldierLevelUp, ID, GetDataByID, true)       \
  T(Stage, ID, GetDataByID, true)                \
  T(Test, ID, GetDataByID, false)                \
  T(UnlockCar, ID, GetDataByID, false)           \
  T(UnlockSystem, Id, GetDataById, true)

// Record classes beside the file's tables; nothing loads them.
#define CONVOY_CONFIG_UNLOADED_TABLES(T) \
  T(Enemy, ID, GetDataByID, false)       \
  T(Text, Id, GetDataById, false)

// clang-format on

// ---- Record classes ------------------------------------------------------------------------

struct EntityData_HeroCfg {
  // Supplies the data members, the kFields descriptors and VisitFields, all from the one list, so
  // they cannot drift apart.
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Hero)
  // Positional reads that give 0 (no skill) when the list is short.
  std::int32_t NormalAttackSkill() const { return ListAt(AttackSkill, 0); }
  // i counts from 0: with the list 11, 12, i = 1 gives 12 and i = 2 gives 0.
  std::int32_t ActiveSkill(std::size_t i) const { return ListAt(ActiveSkills, i); }
};

struct EntityData_HeroLevelUpCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_HeroLevelUp)
};

// SkillAt gives 0 both for a stored 0 and for an index past the end, so a caller that must tell
// them apart has to look at Skill.size().
struct EntityData_HeroStarUpCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_HeroStarUp)
  std::int32_t SkillAt(std::size_t i) const { return ListAt(Skill, i); }
};

struct EntityData_SoldierCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Soldier)
  std::int32_t NormalAttackSkill() const { return ListAt(AttackSkill, 0); }
  std::int32_t ActiveSkill(std::size_t i) const { return ListAt(ActiveSkills, i); }
};

struct EntityData_SoldierLevelUpCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_SoldierLevelUp)
};

struct EntityData_SkillCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Skill)
  // A named extra value ("sprintDistance", "sprintTime", "attackSkill"), or fallback.
  float Ext(const std::string& name, float fallback = 0.0f) const {
    // A missing name and a stored value equal to fallback look the same to the caller; pass a
    // fallback that cannot occur if the difference matters.
    return ExtValue.Get(name, fallback);
  }
};

struct EntityData_SkillTipsCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_SkillTips)
  // The value of the field called name as shown on an upgrade line (numbers in their
  // shortest form, lists joined by ";"); empty when the record has no such field.
  std::optional<std::string> GetFieldText(std::string_view name) const;
};

struct EntityData_BuffCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Buff)
};

struct EntityData_EffectCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Effect)
};

// FormAt and HeroPos tolerate a short list, so a row with too few entries loads and reads as
// zeros. HeroPos takes 0 for x, 1 for y and 2 for z.
struct EntityData_CarCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Car)
  // Grid i rides on the car (non-zero) or on its own motorbike (0, also past the list's end).
  std::int32_t FormAt(std::size_t i) const { return ListAt(Form, i); }
  // Hero seat coordinate i (x, y, z); 0 past the list's end.
  float HeroPos(std::size_t i) const { return ListAt(Heropos, i); }
};

struct EntityData_MotorcadeCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Motorcade)
};

// ConvoyAt reads Enemy_Team by zero-based position, and 0 stands for no entry, so a loop over the
// convoys can stop at the list's size or skip zeros.
struct EntityData_StageCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Stage)
  std::int32_t ConvoyAt(std::size_t i) const { return ListAt(Enemy_Team, i); }
};

struct EntityData_BattleForceCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_BattleForce)
  // Column of quality 1 to 4; 0 for any other quality.
  std::int32_t SoldierPower(std::int32_t quality) const;
  // The range is the same as for SoldierPower but the Hero columns are used: quality 3 returns
  // Hero3, while 0 and 5 return 0.
  std::int32_t HeroPower(std::int32_t quality) const;
};

struct EntityData_EnemyCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Enemy)
};

struct EntityData_ItemCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Item)
};

struct EntityData_AwardCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Award)
};

struct EntityData_IAPCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_IAP)
};

struct EntityData_ShopCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Shop)
};

struct EntityData_PoolCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Pool)
};

struct EntityData_DrawPoolCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_DrawPool)
};

struct EntityData_DrawGroupCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_DrawGroup)
};

struct EntityData_SoldierDrawCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_SoldierDraw)
};

struct EntityData_DailyQuestCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_DailyQuest)
};

struct EntityData_DailyApplyCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_DailyApply)
};

struct EntityData_BattlePassCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_BattlePass)
};

struct EntityData_BattlePassLevelCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_BattlePassLevel)
};

struct EntityData_PlayerExpCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_PlayerExp)
  // Experience for a card of this quality: entry quality - 1, the quality clamped to the
  // list's length; 0 for an empty list or a quality of 0 or below.
  std::int32_t ExpForQuality(std::int32_t quality) const;
};

struct EntityData_PlayerLevelCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_PlayerLevel)
};

struct EntityData_OfflineAwardCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_OfflineAward)
};

struct EntityData_UnlockSystemCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_UnlockSystem)
};

struct EntityData_Activities_DrawPoolCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Activities_DrawPool)
};

struct EntityData_UnlockCarCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_UnlockCar)
};

struct EntityData_TestCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Test)
};

struct EntityData_TextCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Text)
};

struct EntityData_ConstantCfg {
  CONVOY_CFG_FIELDS(CONVOY_FIELDS_Constant)
};

// Reward has no fields and is not in the file.
struct EntityData_RewardCfg {};

// ---- Managers ------------------------------------------------------------------------------

class ConfigManager;

// Common part of the table managers. Derived is the concrete manager itself, which gives each
// table its own Instance() and so its own dictionary. The lookup stays protected here, because
// each derived class publishes it under the name given in the table list.
template <class Derived, class Cfg, class Key>
class ConfigTableMgr {
 public:
  using Record = Cfg;
  using KeyType = Key;
  using DictType = OrderedDict<Key, Cfg>;

  static Derived& Instance() {
    // Created at the first call, and the language makes that creation thread-safe. This covers the
    // construction only: mDict has no lock, so a load must not run beside readers.
    static Derived instance;
    return instance;
  }
  // Refers to the live dictionary. A later successful Deserialize replaces its contents, so do not
  // keep iterators or record pointers across a reload.
  const DictType& Dict() const { return mDict; }

 protected:
  // The result points into mDict and remains owned by it; callers must neither delete it nor hold
  // it past a reload.
  const Cfg* Find(const Key& key) const { return mDict.find(key); }
  DictType mDict;

  // Lets ConfigManager reach mDict directly; other code outside the managers sees it only as
  // const.
  friend class ConfigManager;
};

// Turns one table line into a manager class. The key type is taken from the record's key member,
// so T(PlayerLevel, Level, GetDataByLevel, true) gives EntityData_PlayerLevelCfgMgr with an int
// key and a GetDataByLevel method. ReadConfigTable depends on Record, DictType, kTableName and
// KeyOf, so a manager written by hand would need them as well. The Read flag is not used here.
#define CONVOY_DECLARE_CFG_MGR_(Name, KeyField, Lookup, Read)                             \
  class EntityData_##Name##CfgMgr                                                         \
      : public ConfigTableMgr<EntityData_##Name##CfgMgr, EntityData_##Name##Cfg,          \
                              decltype(EntityData_##Name##Cfg::KeyField)> {               \
   public:                                                                                \
    static constexpr std::string_view kTableName = #Name;                                 \
    static KeyType KeyOf(const Record& r) { return r.KeyField; }                          \
    const Record* Lookup(const KeyType& key) const { return Find(key); }                  \
    /* Reads one table (count, then records); on failure this table is left unchanged. */ \
    bool Deserialize(::game::DynamicPacket& packet);                                      \
  };

// Must cover the same two lists as the Deserialize definitions in the source file, or a declared
// reader would lack its body.
CONVOY_CONFIG_TABLES(CONVOY_DECLARE_CFG_MGR_)
CONVOY_CONFIG_UNLOADED_TABLES(CONVOY_DECLARE_CFG_MGR_)

// Reward's manager keeps a plain list, which nothing fills.
class EntityData_RewardCfgMgr {
 public:
  // Not based on ConfigTableMgr, since a record without fields has no key to look it up by.
  static EntityData_RewardCfgMgr& Instance() {
    static EntityData_RewardCfgMgr instance;
    return instance;
  }
  // The list is private and has no setter, so this gives an empty vector.
  const std::vector<EntityData_RewardCfg>& List() const { return mList; }

 private:
  std::vector<EntityData_RewardCfg> mList;
};

// One loaded table as the packer and the checks see it.
struct ConfigTableInfo {
  std::string_view name;  // also the CSV file name without ".csv"
  // The member's name as text, for example "Level" for PlayerLevel, spelled exactly as in the
  // field list.
  std::string_view keyField;
  // In stored order, so position n here is the n-th value of a record in the data.
  std::span<const FieldDesc> fields;
  // False for Activities_DrawPool, Test and UnlockCar. ReadConfigTable does not look at it, so it
  // does not change how a table is read.
  bool readByGame;
};

// The 33 tables in load order.
std::span<const ConfigTableInfo> ConfigTableRegistry();
// Null for an unknown name, so check before use; otherwise the pointer refers to a static entry
// and stays valid for the whole run.
const ConfigTableInfo* FindConfigTable(std::string_view name);

}  // namespace game
