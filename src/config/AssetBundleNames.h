/*
 * Fixes the spelling of asset names, grouped by bundle; there is no state and nothing runs. Each
 * nested struct stands for one bundle, its Assets array repeats the constants above it, and
 * Bundles at the end repeats the 74 bundle names. A new asset therefore needs its constant, its
 * place in Assets and a higher count, and a new bundle also needs its place in Bundles. These
 * initialisers can use only names declared before them, so the lists come last. The first ten
 * bundles hold 273 of the 337 assets and the other 64 hold one each.
 */
#pragma once
// Catalogue of the asset bundles and the assets in them: one holder per bundle with its
// name and one constant per asset (the asset name in lower case). Nothing reads it at run
// time; it is the reference vocabulary of the names used by the code and the tables, which
// the resource loader matches without regard to letter case.
#include <array>
#include <string_view>

namespace game {

// The members are static constexpr and so inline since C++17: several source files can include the
// header without a second definition, and no object is needed. A holder is named as its bundle
// with a capital first letter, so Boss_prefab stands for "boss_prefab". The first ten holders
// follow no text order, but from Gamemanager_prefab to Uiworldmap_prefab they are sorted by name,
// which shows where a new one belongs.
struct AssetBundleNames {
  // Six name parts, each with an "_enemy" and a "_hero" constant, in text order. Part number i,
  // counted from 0, has its enemy at 2*i in Assets and its hero at 2*i+1: "ibuki" is number 2 and
  // fills places 4 and 5. The same six parts come back in Car_prefab and Uiheroshow, where no side
  // is named.
  struct Boss_prefab {
    // The view covers a whole literal, so data() is also a null-terminated string, while size()
    // leaves the terminator out and gives 11 here. This holds for the other constants too, but not
    // for a part cut out of one with substr.
    static constexpr std::string_view BundleName = "boss_prefab";
    // A constant's name is its text in upper case, throughout the catalogue. Keeping to this lets
    // a search that ignores letter case find the constant and the string together.
    static constexpr std::string_view DARKNESS_ENEMY = "darkness_enemy";
    static constexpr std::string_view DARKNESS_HERO = "darkness_hero";
    static constexpr std::string_view GODFATHER_ENEMY = "godfather_enemy";
    static constexpr std::string_view GODFATHER_HERO = "godfather_hero";
    static constexpr std::string_view IBUKI_ENEMY = "ibuki_enemy";
    static constexpr std::string_view IBUKI_HERO = "ibuki_hero";
    static constexpr std::string_view MRJ_ENEMY = "mrj_enemy";
    static constexpr std::string_view MRJ_HERO = "mrj_hero";
    static constexpr std::string_view THEBEARD_ENEMY = "thebeard_enemy";
    static constexpr std::string_view THEBEARD_HERO = "thebeard_hero";
    static constexpr std::string_view WILDCAT_ENEMY = "wildcat_enemy";
    static constexpr std::string_view WILDCAT_HERO = "wildcat_hero";
    // The count is written by hand. One name too many for it does not compile, but one too few
    // does: the last place is then an empty view, which a loop over the list would take for a
    // name. After removing an asset, lower the count as well.
    static constexpr std::array<std::string_view, 12> Assets = {
        DARKNESS_ENEMY, DARKNESS_HERO, GODFATHER_ENEMY, GODFATHER_HERO,
        IBUKI_ENEMY,    IBUKI_HERO,    MRJ_ENEMY,       MRJ_HERO,
        THEBEARD_ENEMY, THEBEARD_HERO, WILDCAT_ENEMY,   WILDCAT_HERO};
  };
  // Two "basetruckcar" names, then one car for each of the six name parts of Boss_prefab in the
  // same order. Part number i is at place i+2 in Assets: "mrj", number 3, is at place 5.
  struct Car_prefab {
    static constexpr std::string_view BundleName = "car_prefab";
    static constexpr std::string_view BASETRUCKCAR = "basetruckcar";
    // Begins with the whole of the name before it, so a search by prefix for "basetruckcar" finds
    // both and only a comparison of the full text tells them apart.
    static constexpr std::string_view BASETRUCKCAR_D = "basetruckcar_d";
    static constexpr std::string_view DARKNESS_CAR = "darkness_car";
    static constexpr std::string_view GODFATHER_CAR = "godfather_car";
    static constexpr std::string_view IBUKI_CAR = "ibuki_car";
    static constexpr std::string_view MRJ_CAR = "mrj_car";
    // The ending is "cannocar", where the other five named cars end in "car". Joining a name part
    // and "_car" therefore works for those five, but "thebeard_car" is not in the list.
    static constexpr std::string_view THEBEARD_CANNOCAR = "thebeard_cannocar";
    static constexpr std::string_view WILDCAT_CAR = "wildcat_car";
    static constexpr std::array<std::string_view, 8> Assets = {
        BASETRUCKCAR, BASETRUCKCAR_D, DARKNESS_CAR,      GODFATHER_CAR,
        IBUKI_CAR,    MRJ_CAR,        THEBEARD_CANNOCAR, WILDCAT_CAR};
  };
  // The same fifteen soldier names under "enemy_" and again under "player_", then one name without
  // a side. Both halves run in the same order, so the player form stands 15 places after the enemy
  // form: "enemy_doctor" is at 3 in Assets and "player_doctor" at 18. A new soldier name has to go
  // into both halves at the same place to keep this.
  struct Soldier_prefab {
    static constexpr std::string_view BundleName = "soldier_prefab";
    static constexpr std::string_view ENEMY_ASSASSINS = "enemy_assassins";
    static constexpr std::string_view ENEMY_CHEERLEADER = "enemy_cheerleader";
    static constexpr std::string_view ENEMY_CROOK = "enemy_crook";
    static constexpr std::string_view ENEMY_DOCTOR = "enemy_doctor";
    // Contains "sniper", as ENEMY_SNIPER does, so a search for that word finds two soldiers on
    // each side; the part after the first underscore has to be compared whole.
    static constexpr std::string_view ENEMY_ELITESNIPER = "enemy_elitesniper";
    static constexpr std::string_view ENEMY_GRENADE = "enemy_grenade";
    static constexpr std::string_view ENEMY_GUNSLINGER = "enemy_gunslinger";
    static constexpr std::string_view ENEMY_HANDYMAN = "enemy_handyman";
    static constexpr std::string_view ENEMY_PETROLBOMB = "enemy_petrolbomb";
    static constexpr std::string_view ENEMY_POISONGAS = "enemy_poisongas";
    static constexpr std::string_view ENEMY_SHADOW = "enemy_shadow";
    static constexpr std::string_view ENEMY_SHIELD = "enemy_shield";
    static constexpr std::string_view ENEMY_SNIPER = "enemy_sniper";
    static constexpr std::string_view ENEMY_TANKSOLDIER = "enemy_tanksoldier";
    static constexpr std::string_view ENEMY_WARRIOR = "enemy_warrior";
    // Start of the second half. Exchanging "enemy_" for "player_" gives a listed name for each of
    // the fifteen.
    static constexpr std::string_view PLAYER_ASSASSINS = "player_assassins";
    static constexpr std::string_view PLAYER_CHEERLEADER = "player_cheerleader";
    static constexpr std::string_view PLAYER_CROOK = "player_crook";
    static constexpr std::string_view PLAYER_DOCTOR = "player_doctor";
    static constexpr std::string_view PLAYER_ELITESNIPER = "player_elitesniper";
    static constexpr std::string_view PLAYER_GRENADE = "player_grenade";
    static constexpr std::string_view PLAYER_GUNSLINGER = "player_gunslinger";
    static constexpr std::string_view PLAYER_HANDYMAN = "player_handyman";
    static constexpr std::string_view PLAYER_PETROLBOMB = "player_petrolbomb";
    static constexpr std::string_view PLAYER_POISONGAS = "player_poisongas";
    static constexpr std::string_view PLAYER_SHADOW = "player_shadow";
    static constexpr std::string_view PLAYER_SHIELD = "player_shield";
    static constexpr std::string_view PLAYER_SNIPER = "player_sniper";
    static constexpr std::string_view PLAYER_TANKSOLDIER = "player_tanksoldier";
    static constexpr std::string_view PLAYER_WARRIOR = "player_warrior";
    // Has neither prefix, so a name put together from a side and a soldier never leads here. It is
    // the one entry out of text order, at the last place, 30.
    static constexpr std::string_view NINJATOKEN = "ninjatoken";
    // The count is 15 + 15 + 1. A soldier name added for both sides raises it by 2, and NINJATOKEN
    // then moves to place 32.
    static constexpr std::array<std::string_view, 31> Assets = {
        ENEMY_ASSASSINS,    ENEMY_CHEERLEADER, ENEMY_CROOK,      ENEMY_DOCTOR,
        ENEMY_ELITESNIPER,  ENEMY_GRENADE,     ENEMY_GUNSLINGER, ENEMY_HANDYMAN,
        ENEMY_PETROLBOMB,   ENEMY_POISONGAS,   ENEMY_SHADOW,     ENEMY_SHIELD,
        ENEMY_SNIPER,       ENEMY_TANKSOLDIER, ENEMY_WARRIOR,    PLAYER_ASSASSINS,
        PLAYER_CHEERLEADER, PLAYER_CROOK,      PLAYER_DOCTOR,    PLAYER_ELITESNIPER,
        PLAYER_GRENADE,     PLAYER_GUNSLINGER, PLAYER_HANDYMAN,  PLAYER_PETROLBOMB,
        PLAYER_POISONGAS,   PLAYER_SHADOW,     PLAYER_SHIELD,    PLAYER_SNIPER,
        PLAYER_TANKSOLDIER, PLAYER_WARRIOR,    NINJATOKEN};
  };
  // The largest holder: 113 names, each beginning with "effect_". They are in text order with the
  // underscore before the letters, so EFFECT_HECHENG_02 comes before EFFECT_HECHENGARROW_01.
  // Numbers are written in three ways, as in "effect_coin_01", "effect_foot_bluefive_1" and
  // "effect_common_hit1", and some names have none, so no single rule builds a numbered name.
  struct Effect_prefab {
    static constexpr std::string_view BundleName = "effect_prefab";
    static constexpr std::string_view EFFECT_ADDBATTLE_01 = "effect_addbattle_01";
    static constexpr std::string_view EFFECT_BAOXIANG_01 = "effect_baoxiang_01";
    static constexpr std::string_view EFFECT_BAOXIANGXING_01 = "effect_baoxiangxing_01";
    // The "jn" names of "bianfu" end in "feibiao", "huixue" and "shouji", its "pg" names only in
    // the first and last of these. Exchanging "jn" for "pg" in a name can therefore give one that
    // is not listed, here "effect_bianfu_pg_huixue".
    static constexpr std::string_view EFFECT_BIANFU_JN_FEIBIAO = "effect_bianfu_jn_feibiao";
    static constexpr std::string_view EFFECT_BIANFU_JN_HUIXUE = "effect_bianfu_jn_huixue";
    static constexpr std::string_view EFFECT_BIANFU_JN_SHOUJI = "effect_bianfu_jn_shouji";
    static constexpr std::string_view EFFECT_BIANFU_PG_FEIBIAO = "effect_bianfu_pg_feibiao";
    static constexpr std::string_view EFFECT_BIANFU_PG_SHOUJI = "effect_bianfu_pg_shouji";
    // Two-digit numbers start at 01 and have no gaps: "buycard" and "pingzi" go to 03,
    // "cointrail", "daodan" and "hecheng" to 02. The other names of this form stop at 01, so
    // asking for the next number leads out of the list.
    static constexpr std::string_view EFFECT_BUYCARD_01 = "effect_buycard_01";
    static constexpr std::string_view EFFECT_BUYCARD_02 = "effect_buycard_02";
    static constexpr std::string_view EFFECT_BUYCARD_03 = "effect_buycard_03";
    static constexpr std::string_view EFFECT_BXSHOU_01 = "effect_bxshou_01";
    static constexpr std::string_view EFFECT_CARBLAST_01 = "effect_carblast_01";
    // No number follows, unlike the "buycard" names and its neighbours EFFECT_CARBLAST_01 and
    // EFFECT_CARSMOKE_01, so "_01" must not be added by habit.
    static constexpr std::string_view EFFECT_CARDEXTRACTLUCKY = "effect_cardextractlucky";
    static constexpr std::string_view EFFECT_CARSMOKE_01 = "effect_carsmoke_01";
    static constexpr std::string_view EFFECT_CARTRAIL_01 = "effect_cartrail_01";
    static constexpr std::string_view EFFECT_COIN_01 = "effect_coin_01";
    static constexpr std::string_view EFFECT_COINTRAIL_01 = "effect_cointrail_01";
    static constexpr std::string_view EFFECT_COINTRAIL_02 = "effect_cointrail_02";
    // The digit follows "hit" without an underscore, as in the two "thebeard_hit" names.
    // "effect_common_hit_1" would be a different name, and ignoring letter case does not bridge
    // that.
    static constexpr std::string_view EFFECT_COMMON_HIT1 = "effect_common_hit1";
    static constexpr std::string_view EFFECT_COMMON_HIT2 = "effect_common_hit2";
    static constexpr std::string_view EFFECT_DAODAN_01 = "effect_daodan_01";
    static constexpr std::string_view EFFECT_DAODAN_02 = "effect_daodan_02";
    // Six soldier names of Soldier_prefab have effects of their own: doctor, handyman, poisongas,
    // shadow, shield and sniper. Each has a "_bullet", but the other endings vary: the doctor has
    // "_renew" and no "_fire", and the shadow has no "_fire" either. A name made from a soldier
    // and an ending has to be checked against the list.
    static constexpr std::string_view EFFECT_DOCTOR_BULLET = "effect_doctor_bullet";
    static constexpr std::string_view EFFECT_DOCTOR_RENEW = "effect_doctor_renew";
    static constexpr std::string_view EFFECT_EMPTY = "effect_empty";
    static constexpr std::string_view EFFECT_FEICHUI_01 = "effect_feichui_01";
    static constexpr std::string_view EFFECT_FEICHUISHOUJI_01 = "effect_feichuishouji_01";
    static constexpr std::string_view EFFECT_FEIXING_01 = "effect_feixing_01";
    // Start of eighteen "foot" names, made of a colour, "five" or "four", and a number. "five"
    // runs from 1 to 5 and "four" from 1 to 4, so a loop to 5 for both would ask for
    // "effect_foot_bluefour_5", which is not listed. In Assets the four groups begin at places 29,
    // 34, 38 and 43.
    static constexpr std::string_view EFFECT_FOOT_BLUEFIVE_1 = "effect_foot_bluefive_1";
    static constexpr std::string_view EFFECT_FOOT_BLUEFIVE_2 = "effect_foot_bluefive_2";
    static constexpr std::string_view EFFECT_FOOT_BLUEFIVE_3 = "effect_foot_bluefive_3";
    static constexpr std::string_view EFFECT_FOOT_BLUEFIVE_4 = "effect_foot_bluefive_4";
    static constexpr std::string_view EFFECT_FOOT_BLUEFIVE_5 = "effect_foot_bluefive_5";
    static constexpr std::string_view EFFECT_FOOT_BLUEFOUR_1 = "effect_foot_bluefour_1";
    static constexpr std::string_view EFFECT_FOOT_BLUEFOUR_2 = "effect_foot_bluefour_2";
    static constexpr std::string_view EFFECT_FOOT_BLUEFOUR_3 = "effect_foot_bluefour_3";
    static constexpr std::string_view EFFECT_FOOT_BLUEFOUR_4 = "effect_foot_bluefour_4";
    // The yellow names repeat the endings of the blue ones in the same order, nine places further
    // on, so exchanging the colour always gives a listed name.
    static constexpr std::string_view EFFECT_FOOT_YELLOWFIVE_1 = "effect_foot_yellowfive_1";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFIVE_2 = "effect_foot_yellowfive_2";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFIVE_3 = "effect_foot_yellowfive_3";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFIVE_4 = "effect_foot_yellowfive_4";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFIVE_5 = "effect_foot_yellowfive_5";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFOUR_1 = "effect_foot_yellowfour_1";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFOUR_2 = "effect_foot_yellowfour_2";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFOUR_3 = "effect_foot_yellowfour_3";
    static constexpr std::string_view EFFECT_FOOT_YELLOWFOUR_4 = "effect_foot_yellowfour_4";
    static constexpr std::string_view EFFECT_HANDYMAN_BULLET = "effect_handyman_bullet";
    static constexpr std::string_view EFFECT_HANDYMAN_FIRE = "effect_handyman_fire";
    static constexpr std::string_view EFFECT_HECHENG_01 = "effect_hecheng_01";
    static constexpr std::string_view EFFECT_HECHENG_02 = "effect_hecheng_02";
    static constexpr std::string_view EFFECT_HECHENGARROW_01 = "effect_hechengarrow_01";
    // The "hero_upstar" names carry no number; the last part alone tells them apart. Four of them
    // have "property" in between, with the endings "dun", "heart", "jian" and "lv".
    static constexpr std::string_view EFFECT_HERO_UPSTAR_ICON = "effect_hero_upstar_icon";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_LEVEL = "effect_hero_upstar_level";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_PROPERTY_DUN =
        "effect_hero_upstar_property_dun";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_PROPERTY_HEART =
        "effect_hero_upstar_property_heart";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_PROPERTY_JIAN =
        "effect_hero_upstar_property_jian";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_PROPERTY_LV =
        "effect_hero_upstar_property_lv";
    static constexpr std::string_view EFFECT_HERO_UPSTAR_UPFIGHTNUBER =
        "effect_hero_upstar_upfightnuber";
    // "jiaofu" has "qiangkou" under both "jn" and "pg", but "zidan" only under "jn" and "shouji"
    // only under "pg". As with "bianfu", the two groups cannot be exchanged blindly.
    static constexpr std::string_view EFFECT_JIAOFU_JN_QIANGKOU = "effect_jiaofu_jn_qiangkou";
    // Begins with the whole of the name before it, so a prefix search for
    // "effect_jiaofu_jn_qiangkou" returns two effects.
    static constexpr std::string_view EFFECT_JIAOFU_JN_QIANGKOUBEIFEN =
        "effect_jiaofu_jn_qiangkoubeifen";
    static constexpr std::string_view EFFECT_JIAOFU_JN_ZIDAN = "effect_jiaofu_jn_zidan";
    static constexpr std::string_view EFFECT_JIAOFU_PG_QIANGKOU = "effect_jiaofu_pg_qiangkou";
    static constexpr std::string_view EFFECT_JIAOFU_PG_SHOUJI = "effect_jiaofu_pg_shouji";
    static constexpr std::string_view EFFECT_KUANGXING_01 = "effect_kuangxing_01";
    // "lala" has only "pg" names, three of them; there is no "jn" group to switch to.
    static constexpr std::string_view EFFECT_LALA_PG_BUFF = "effect_lala_pg_buff";
    static constexpr std::string_view EFFECT_LALA_PG_SHOUJI = "effect_lala_pg_shouji";
    static constexpr std::string_view EFFECT_LALA_PG_XIAOQIU = "effect_lala_pg_xiaoqiu";
    static constexpr std::string_view EFFECT_NEWHERO_01 = "effect_newhero_01";
    // The letters are "ninjia" in these three names and "ninja" in Soldier_prefab::NINJATOKEN, so
    // a search for either spelling misses the other.
    static constexpr std::string_view EFFECT_NINJIA_ATTACK_01 = "effect_ninjia_attack_01";
    static constexpr std::string_view EFFECT_NINJIA_RUSH_01 = "effect_ninjia_rush_01";
    static constexpr std::string_view EFFECT_NINJIA_SKILL_01 = "effect_ninjia_skill_01";
    static constexpr std::string_view EFFECT_PINGZI_01 = "effect_pingzi_01";
    static constexpr std::string_view EFFECT_PINGZI_02 = "effect_pingzi_02";
    static constexpr std::string_view EFFECT_PINGZI_03 = "effect_pingzi_03";
    // The widest set among "doctor", "handyman", "poisongas", "shield" and "sniper": "bullet" and
    // "fire" as for three of the others, and also "hit" and "lose", which none of them has.
    static constexpr std::string_view EFFECT_POISONGAS_BULLET = "effect_poisongas_bullet";
    static constexpr std::string_view EFFECT_POISONGAS_FIRE = "effect_poisongas_fire";
    static constexpr std::string_view EFFECT_POISONGAS_HIT = "effect_poisongas_hit";
    static constexpr std::string_view EFFECT_POISONGAS_LOSE = "effect_poisongas_lose";
    static constexpr std::string_view EFFECT_PUTHERE_01 = "effect_puthere_01";
    static constexpr std::string_view EFFECT_QIANGKOU_01 = "effect_qiangkou_01";
    static constexpr std::string_view EFFECT_QIANGSHOUJI_01 = "effect_qiangshouji_01";
    // "attack", "flashlight" and "flashsmoke" are endings that no other soldier name has here;
    // "bullet" is the one shared with the rest.
    static constexpr std::string_view EFFECT_SHADOW_ATTACK = "effect_shadow_attack";
    static constexpr std::string_view EFFECT_SHADOW_BULLET = "effect_shadow_bullet";
    static constexpr std::string_view EFFECT_SHADOW_FLASHLIGHT = "effect_shadow_flashlight";
    static constexpr std::string_view EFFECT_SHADOW_FLASHSMOKE = "effect_shadow_flashsmoke";
    static constexpr std::string_view EFFECT_SHENGJI_01 = "effect_shengji_01";
    static constexpr std::string_view EFFECT_SHENGXING_01 = "effect_shengxing_01";
    static constexpr std::string_view EFFECT_SHICHOU_01 = "effect_shichou_01";
    static constexpr std::string_view EFFECT_SHIELD_BULLET = "effect_shield_bullet";
    static constexpr std::string_view EFFECT_SHIELD_FIRE = "effect_shield_fire";
    static constexpr std::string_view EFFECT_SHIELD_TAUNT = "effect_shield_taunt";
    static constexpr std::string_view EFFECT_SNIPER_BULLET = "effect_sniper_bullet";
    static constexpr std::string_view EFFECT_SNIPER_FIRE = "effect_sniper_fire";
    // Seven "thebeard" names: "aura", two numbered hits, and a bullet and a fire each for "nomal"
    // and "rocket". The kind and the ending are written together, so there is no underscore to
    // split "rocketbullet" at.
    static constexpr std::string_view EFFECT_THEBEARD_AURA = "effect_thebeard_aura";
    static constexpr std::string_view EFFECT_THEBEARD_HIT1 = "effect_thebeard_hit1";
    static constexpr std::string_view EFFECT_THEBEARD_HIT2 = "effect_thebeard_hit2";
    static constexpr std::string_view EFFECT_THEBEARD_NOMALBULLET = "effect_thebeard_nomalbullet";
    static constexpr std::string_view EFFECT_THEBEARD_NOMALFIRE = "effect_thebeard_nomalfire";
    static constexpr std::string_view EFFECT_THEBEARD_ROCKETBULLET = "effect_thebeard_rocketbullet";
    static constexpr std::string_view EFFECT_THEBEARD_ROCKETFIRE = "effect_thebeard_rocketfire";
    static constexpr std::string_view EFFECT_VERTIGO_01 = "effect_vertigo_01";
    // "xiaochou" has three names under "jn" and three under "pg", with no ending in common. Here
    // exchanging the two groups never gives a listed name.
    static constexpr std::string_view EFFECT_XIAOCHOU_JN_BAOZHA = "effect_xiaochou_jn_baozha";
    static constexpr std::string_view EFFECT_XIAOCHOU_JN_SUODING = "effect_xiaochou_jn_suoding";
    static constexpr std::string_view EFFECT_XIAOCHOU_JN_ZHADAN = "effect_xiaochou_jn_zhadan";
    static constexpr std::string_view EFFECT_XIAOCHOU_PG_QIANGKOU = "effect_xiaochou_pg_qiangkou";
    static constexpr std::string_view EFFECT_XIAOCHOU_PG_SHOUJI = "effect_xiaochou_pg_shouji";
    static constexpr std::string_view EFFECT_XIAOCHOU_PG_ZIDAN = "effect_xiaochou_pg_zidan";
    // "xiaochounv" starts with the letters of "xiaochou", so the prefix "effect_xiaochou" matches
    // nine names. With the underscore added, "effect_xiaochou_" matches the six of the other group
    // and leaves these three out.
    static constexpr std::string_view EFFECT_XIAOCHOUNV_GUANGQUAN = "effect_xiaochounv_guangquan";
    static constexpr std::string_view EFFECT_XIAOCHOUNV_PG_SHOUJI = "effect_xiaochounv_pg_shouji";
    static constexpr std::string_view EFFECT_XIAOCHOUNV_PG_TIEQIU = "effect_xiaochounv_pg_tieqiu";
    // "zidan" comes straight after "effect_" here, but at the end of EFFECT_JIAOFU_JN_ZIDAN and
    // EFFECT_XIAOCHOU_PG_ZIDAN; a search for the word returns all three.
    static constexpr std::string_view EFFECT_ZIDAN_01 = "effect_zidan_01";
    static constexpr std::string_view EFFECT_ZISEKUANG_01 = "effect_zisekuang_01";
    // The same order as the constants, from place 0 to 112. With this many names a slip is easy to
    // overlook: the compiler notices a surplus name, but neither a name listed twice in place of
    // another nor a missing one, which leaves an empty view at the end.
    static constexpr std::array<std::string_view, 113> Assets = {EFFECT_ADDBATTLE_01,
                                                                 EFFECT_BAOXIANG_01,
                                                                 EFFECT_BAOXIANGXING_01,
                                                                 EFFECT_BIANFU_JN_FEIBIAO,
                                                                 EFFECT_BIANFU_JN_HUIXUE,
                                                                 EFFECT_BIANFU_JN_SHOUJI,
                                                                 EFFECT_BIANFU_PG_FEIBIAO,
                                                                 EFFECT_BIANFU_PG_SHOUJI,
                                                                 EFFECT_BUYCARD_01,
                                                                 EFFECT_BUYCARD_02,
                                                                 EFFECT_BUYCARD_03,
                                                                 EFFECT_BXSHOU_01,
                                                                 EFFECT_CARBLAST_01,
                                                                 EFFECT_CARDEXTRACTLUCKY,
                                                                 EFFECT_CARSMOKE_01,
                                                                 EFFECT_CARTRAIL_01,
                                                                 EFFECT_COIN_01,
                                                                 EFFECT_COINTRAIL_01,
                                                                 EFFECT_COINTRAIL_02,
                                                                 EFFECT_COMMON_HIT1,
                                                                 EFFECT_COMMON_HIT2,
                                                                 EFFECT_DAODAN_01,
                                                                 EFFECT_DAODAN_02,
                                                                 EFFECT_DOCTOR_BULLET,
                                                                 EFFECT_DOCTOR_RENEW,
                                                                 EFFECT_EMPTY,
                                                                 EFFECT_FEICHUI_01,
                                                                 EFFECT_FEICHUISHOUJI_01,
                                                                 EFFECT_FEIXING_01,
                                                                 EFFECT_FOOT_BLUEFIVE_1,
                                                                 EFFECT_FOOT_BLUEFIVE_2,
                                                                 EFFECT_FOOT_BLUEFIVE_3,
                                                                 EFFECT_FOOT_BLUEFIVE_4,
                                                                 EFFECT_FOOT_BLUEFIVE_5,
                                                                 EFFECT_FOOT_BLUEFOUR_1,
                                                                 EFFECT_FOOT_BLUEFOUR_2,
                                                                 EFFECT_FOOT_BLUEFOUR_3,
                                                                 EFFECT_FOOT_BLUEFOUR_4,
                                                                 EFFECT_FOOT_YELLOWFIVE_1,
                                                                 EFFECT_FOOT_YELLOWFIVE_2,
                                                                 EFFECT_FOOT_YELLOWFIVE_3,
                                                                 EFFECT_FOOT_YELLOWFIVE_4,
                                                                 EFFECT_FOOT_YELLOWFIVE_5,
                                                                 EFFECT_FOOT_YELLOWFOUR_1,
                                                                 EFFECT_FOOT_YELLOWFOUR_2,
                                                                 EFFECT_FOOT_YELLOWFOUR_3,
                                                                 EFFECT_FOOT_YELLOWFOUR_4,
                                                                 EFFECT_HANDYMAN_BULLET,
                                                                 EFFECT_HANDYMAN_FIRE,
                                                                 EFFECT_HECHENG_01,
                                                                 EFFECT_HECHENG_02,
                                                                 EFFECT_HECHENGARROW_01,
                                                                 EFFECT_HERO_UPSTAR_ICON,
                                                                 EFFECT_HERO_UPSTAR_LEVEL,
                                                                 EFFECT_HERO_UPSTAR_PROPERTY_DUN,
                                                                 EFFECT_HERO_UPSTAR_PROPERTY_HEART,
                                                                 EFFECT_HERO_UPSTAR_PROPERTY_JIAN,
                                                                 EFFECT_HERO_UPSTAR_PROPERTY_LV,
                                                                 EFFECT_HERO_UPSTAR_UPFIGHTNUBER,
                                                                 EFFECT_JIAOFU_JN_QIANGKOU,
                                                                 EFFECT_JIAOFU_JN_QIANGKOUBEIFEN,
                                                                 EFFECT_JIAOFU_JN_ZIDAN,
                                                                 EFFECT_JIAOFU_PG_QIANGKOU,
                                                                 EFFECT_JIAOFU_PG_SHOUJI,
                                                                 EFFECT_KUANGXING_01,
                                                                 EFFECT_LALA_PG_BUFF,
                                                                 EFFECT_LALA_PG_SHOUJI,
                                                                 EFFECT_LALA_PG_XIAOQIU,
                                                                 EFFECT_NEWHERO_01,
                                                                 EFFECT_NINJIA_ATTACK_01,
                                                                 EFFECT_NINJIA_RUSH_01,
                                                                 EFFECT_NINJIA_SKILL_01,
                                                                 EFFECT_PINGZI_01,
                                                                 EFFECT_PINGZI_02,
                                                                 EFFECT_PINGZI_03,
                                                                 EFFECT_POISONGAS_BULLET,
                                                                 EFFECT_POISONGAS_FIRE,
                                                                 EFFECT_POISONGAS_HIT,
                                                                 EFFECT_POISONGAS_LOSE,
                                                                 EFFECT_PUTHERE_01,
                                                                 EFFECT_QIANGKOU_01,
                                                                 EFFECT_QIANGSHOUJI_01,
                                                                 EFFECT_SHADOW_ATTACK,
                                                                 EFFECT_SHADOW_BULLET,
                                                                 EFFECT_SHADOW_FLASHLIGHT,
                                                                 EFFECT_SHADOW_FLASHSMOKE,
                                                                 EFFECT_SHENGJI_01,
                                                                 EFFECT_SHENGXING_01,
                                                                 EFFECT_SHICHOU_01,
                                                                 EFFECT_SHIELD_BULLET,
                                                                 EFFECT_SHIELD_FIRE,
                                                                 EFFECT_SHIELD_TAUNT,
                                                                 EFFECT_SNIPER_BULLET,
                                                                 EFFECT_SNIPER_FIRE,
                                                                 EFFECT_THEBEARD_AURA,
                                                                 EFFECT_THEBEARD_HIT1,
                                                                 EFFECT_THEBEARD_HIT2,
                                                                 EFFECT_THEBEARD_NOMALBULLET,
                                                                 EFFECT_THEBEARD_NOMALFIRE,
                                                                 EFFECT_THEBEARD_ROCKETBULLET,
                                                                 EFFECT_THEBEARD_ROCKETFIRE,
                                                                 EFFECT_VERTIGO_01,
                                                                 EFFECT_XIAOCHOU_JN_BAOZHA,
                                                                 EFFECT_XIAOCHOU_JN_SUODING,
                                                                 EFFECT_XIAOCHOU_JN_ZHADAN,
                                                                 EFFECT_XIAOCHOU_PG_QIANGKOU,
                                                                 EFFECT_XIAOCHOU_PG_SHOUJI,
                                                                 EFFECT_XIAOCHOU_PG_ZIDAN,
                                                                 EFFECT_XIAOCHOUNV_GUANGQUAN,
                                                                 EFFECT_XIAOCHOUNV_PG_SHOUJI,
                                                                 EFFECT_XIAOCHOUNV_PG_TIEQIU,
                                                                 EFFECT_ZIDAN_01,
                                                                 EFFECT_ZISEKUANG_01};
  };
  // 29 names in text order. Ten of them are five pairs ending in "appear" and "collectend", for
  // "battlepass", "cash", "gem", "playerexp" and "prestige". The second of a pair directly follows
  // the first, so CASHAPPEAR is at 9 in Assets and CASHCOLLECTEND at 10; a name that sorts between
  // the two would break that step.
  struct Music_prefab {
    static constexpr std::string_view BundleName = "music_prefab";
    static constexpr std::string_view BATTLEPASSAPPEAR = "battlepassappear";
    static constexpr std::string_view BATTLEPASSCOLLECTEND = "battlepasscollectend";
    // The start of the three names after it, and "bgm_battle" is again the start of
    // "bgm_battle_attack". A match by prefix would return up to four tracks, so the full text has
    // to be compared.
    static constexpr std::string_view BGM = "bgm";
    static constexpr std::string_view BGM_BATTLE = "bgm_battle";
    static constexpr std::string_view BGM_BATTLE_ATTACK = "bgm_battle_attack";
    static constexpr std::string_view BGM_CAMP = "bgm_camp";
    static constexpr std::string_view BOMB = "bomb";
    static constexpr std::string_view BUTTON = "button";
    // Has a partner in SOLDIER_ON_CAR, which text order puts 19 places later; adding or renaming
    // one is a reason to look at the other.
    static constexpr std::string_view CAPO_ON_CAR = "capo_on_car";
    static constexpr std::string_view CASHAPPEAR = "cashappear";
    static constexpr std::string_view CASHCOLLECTEND = "cashcollectend";
    // The first of the two has no number and the second has a 2, as with "merge" and "merge2".
    // Counting from 1 would ask for "depart1", which does not exist here.
    static constexpr std::string_view DEPART = "depart";
    static constexpr std::string_view DEPART2 = "depart2";
    static constexpr std::string_view EXPLORE = "explore";
    // "fight_end_lose" and "fight_end_win" end in the words that are also names of their own, LOSE
    // and WIN. A match on the ending returns two sounds, so these pairs are kept apart by the
    // whole name.
    static constexpr std::string_view FIGHT_END_LOSE = "fight_end_lose";
    static constexpr std::string_view FIGHT_END_WIN = "fight_end_win";
    static constexpr std::string_view GEMAPPEAR = "gemappear";
    static constexpr std::string_view GEMCOLLECTEND = "gemcollectend";
    static constexpr std::string_view GETCARD = "getcard";
    static constexpr std::string_view IN_BARRACKS = "in_barracks";
    static constexpr std::string_view LOSE = "lose";
    static constexpr std::string_view MERGE = "merge";
    static constexpr std::string_view MERGE2 = "merge2";
    static constexpr std::string_view PLAYEREXPAPPEAR = "playerexpappear";
    static constexpr std::string_view PLAYEREXPCOLLECTEND = "playerexpcollectend";
    static constexpr std::string_view PRESTIGEAPPEAR = "prestigeappear";
    static constexpr std::string_view PRESTIGECOLLECTEND = "prestigecollectend";
    static constexpr std::string_view SOLDIER_ON_CAR = "soldier_on_car";
    static constexpr std::string_view WIN = "win";
    // A name inserted in text order shifts the places after it, so code should refer to the
    // constants and not to numbers in this list.
    static constexpr std::array<std::string_view, 29> Assets = {BATTLEPASSAPPEAR,
                                                                BATTLEPASSCOLLECTEND,
                                                                BGM,
                                                                BGM_BATTLE,
                                                                BGM_BATTLE_ATTACK,
                                                                BGM_CAMP,
                                                                BOMB,
                                                                BUTTON,
                                                                CAPO_ON_CAR,
                                                                CASHAPPEAR,
                                                                CASHCOLLECTEND,
                                                                DEPART,
                                                                DEPART2,
                                                                EXPLORE,
                                                                FIGHT_END_LOSE,
                                                                FIGHT_END_WIN,
                                                                GEMAPPEAR,
                                                                GEMCOLLECTEND,
                                                                GETCARD,
                                                                IN_BARRACKS,
                                                                LOSE,
                                                                MERGE,
                                                                MERGE2,
                                                                PLAYEREXPAPPEAR,
                                                                PLAYEREXPCOLLECTEND,
                                                                PRESTIGEAPPEAR,
                                                                PRESTIGECOLLECTEND,
                                                                SOLDIER_ON_CAR,
                                                                WIN};
  };
  // Seventeen numbered heads, each in a short form and with "long_" in front, then two atlas
  // names. The short form is at an even place in Assets and its long form right after it.
  // "soldier_head1010" is the pair with number 14, counted from 0, so it is at 28 and its long
  // form at 29. The six "hero" pairs, with five-digit numbers, come before the eleven "soldier"
  // pairs, with four digits.
  struct Soldier_head {
    static constexpr std::string_view BundleName = "soldier_head";
    // The hero numbers are 10001, 10002, 10301, 10402, 10403 and 10404. They are not a range:
    // 10401 has no head here, though Hero_skill has an icon with that number.
    static constexpr std::string_view HERO_HEAD10001 = "hero_head10001";
    static constexpr std::string_view LONG_HERO_HEAD10001 = "long_hero_head10001";
    static constexpr std::string_view HERO_HEAD10002 = "hero_head10002";
    static constexpr std::string_view LONG_HERO_HEAD10002 = "long_hero_head10002";
    static constexpr std::string_view HERO_HEAD10301 = "hero_head10301";
    static constexpr std::string_view LONG_HERO_HEAD10301 = "long_hero_head10301";
    static constexpr std::string_view HERO_HEAD10402 = "hero_head10402";
    static constexpr std::string_view LONG_HERO_HEAD10402 = "long_hero_head10402";
    static constexpr std::string_view HERO_HEAD10403 = "hero_head10403";
    static constexpr std::string_view LONG_HERO_HEAD10403 = "long_hero_head10403";
    static constexpr std::string_view HERO_HEAD10404 = "hero_head10404";
    static constexpr std::string_view LONG_HERO_HEAD10404 = "long_hero_head10404";
    // The soldier numbers run from 1001 to 1008 and then jump to 1010, 1011 and 1016. A loop from
    // 1001 to 1016 would ask for five heads that are not listed.
    static constexpr std::string_view SOLDIER_HEAD1001 = "soldier_head1001";
    static constexpr std::string_view LONG_SOLDIER_HEAD1001 = "long_soldier_head1001";
    static constexpr std::string_view SOLDIER_HEAD1002 = "soldier_head1002";
    static constexpr std::string_view LONG_SOLDIER_HEAD1002 = "long_soldier_head1002";
    static constexpr std::string_view SOLDIER_HEAD1003 = "soldier_head1003";
    static constexpr std::string_view LONG_SOLDIER_HEAD1003 = "long_soldier_head1003";
    static constexpr std::string_view SOLDIER_HEAD1004 = "soldier_head1004";
    static constexpr std::string_view LONG_SOLDIER_HEAD1004 = "long_soldier_head1004";
    static constexpr std::string_view SOLDIER_HEAD1005 = "soldier_head1005";
    static constexpr std::string_view LONG_SOLDIER_HEAD1005 = "long_soldier_head1005";
    static constexpr std::string_view SOLDIER_HEAD1006 = "soldier_head1006";
    static constexpr std::string_view LONG_SOLDIER_HEAD1006 = "long_soldier_head1006";
    static constexpr std::string_view SOLDIER_HEAD1007 = "soldier_head1007";
    static constexpr std::string_view LONG_SOLDIER_HEAD1007 = "long_soldier_head1007";
    static constexpr std::string_view SOLDIER_HEAD1008 = "soldier_head1008";
    static constexpr std::string_view LONG_SOLDIER_HEAD1008 = "long_soldier_head1008";
    static constexpr std::string_view SOLDIER_HEAD1010 = "soldier_head1010";
    static constexpr std::string_view LONG_SOLDIER_HEAD1010 = "long_soldier_head1010";
    static constexpr std::string_view SOLDIER_HEAD1011 = "soldier_head1011";
    static constexpr std::string_view LONG_SOLDIER_HEAD1011 = "long_soldier_head1011";
    static constexpr std::string_view SOLDIER_HEAD1016 = "soldier_head1016";
    static constexpr std::string_view LONG_SOLDIER_HEAD1016 = "long_soldier_head1016";
    // The atlases carry no number and do not form a short and long pair: the second has "big" in
    // the middle, so putting "long_" in front of this name leads nowhere.
    static constexpr std::string_view SOLDIER_ATLAS = "soldier_atlas";
    static constexpr std::string_view SOLDIER_BIG_ATLAS = "soldier_big_atlas";
    // The count is 2 * 17 + 2. A new head brings both of its forms and raises it by 2; adding one
    // form alone would turn the even and odd places round for the pairs after it.
    static constexpr std::array<std::string_view, 36> Assets = {
        HERO_HEAD10001,   LONG_HERO_HEAD10001,   HERO_HEAD10002,   LONG_HERO_HEAD10002,
        HERO_HEAD10301,   LONG_HERO_HEAD10301,   HERO_HEAD10402,   LONG_HERO_HEAD10402,
        HERO_HEAD10403,   LONG_HERO_HEAD10403,   HERO_HEAD10404,   LONG_HERO_HEAD10404,
        SOLDIER_HEAD1001, LONG_SOLDIER_HEAD1001, SOLDIER_HEAD1002, LONG_SOLDIER_HEAD1002,
        SOLDIER_HEAD1003, LONG_SOLDIER_HEAD1003, SOLDIER_HEAD1004, LONG_SOLDIER_HEAD1004,
        SOLDIER_HEAD1005, LONG_SOLDIER_HEAD1005, SOLDIER_HEAD1006, LONG_SOLDIER_HEAD1006,
        SOLDIER_HEAD1007, LONG_SOLDIER_HEAD1007, SOLDIER_HEAD1008, LONG_SOLDIER_HEAD1008,
        SOLDIER_HEAD1010, LONG_SOLDIER_HEAD1010, SOLDIER_HEAD1011, LONG_SOLDIER_HEAD1011,
        SOLDIER_HEAD1016, LONG_SOLDIER_HEAD1016, SOLDIER_ATLAS,    SOLDIER_BIG_ATLAS};
  };
  // Seventeen icons in the order of their numbers. This is not text order, which would put
  // "skill_icon10001" before "skill_icon2001" because it compares digit by digit. A binary search
  // by text over Assets would therefore fail.
  struct Hero_skill {
    static constexpr std::string_view BundleName = "hero_skill";
    static constexpr std::string_view SKILL_ICON2001 = "skill_icon2001";
    static constexpr std::string_view SKILL_ICON2002 = "skill_icon2002";
    // Follows 2002 directly; 2003 to 2005 are not listed. Gaps like this occur throughout, so the
    // numbers have to come from data and not from counting.
    static constexpr std::string_view SKILL_ICON2006 = "skill_icon2006";
    // Only 10001 and 10301 are also hero numbers in Soldier_head. An icon name made from a hero's
    // head number fails for the other four, for instance 10402.
    static constexpr std::string_view SKILL_ICON10001 = "skill_icon10001";
    static constexpr std::string_view SKILL_ICON10201 = "skill_icon10201";
    static constexpr std::string_view SKILL_ICON10301 = "skill_icon10301";
    static constexpr std::string_view SKILL_ICON10401 = "skill_icon10401";
    static constexpr std::string_view SKILL_ICON30101 = "skill_icon30101";
    static constexpr std::string_view SKILL_ICON30111 = "skill_icon30111";
    static constexpr std::string_view SKILL_ICON40201 = "skill_icon40201";
    static constexpr std::string_view SKILL_ICON40221 = "skill_icon40221";
    static constexpr std::string_view SKILL_ICON40231 = "skill_icon40231";
    static constexpr std::string_view SKILL_ICON40301 = "skill_icon40301";
    static constexpr std::string_view SKILL_ICON40321 = "skill_icon40321";
    static constexpr std::string_view SKILL_ICON40401 = "skill_icon40401";
    static constexpr std::string_view SKILL_ICON40411 = "skill_icon40411";
    static constexpr std::string_view SKILL_ICON40421 = "skill_icon40421";
    // A number belongs at its numeric place, so an icon for 30121 would go between SKILL_ICON30111
    // and SKILL_ICON40201 and the count would become 18.
    static constexpr std::array<std::string_view, 17> Assets = {
        SKILL_ICON2001,  SKILL_ICON2002,  SKILL_ICON2006,  SKILL_ICON10001, SKILL_ICON10201,
        SKILL_ICON10301, SKILL_ICON10401, SKILL_ICON30101, SKILL_ICON30111, SKILL_ICON40201,
        SKILL_ICON40221, SKILL_ICON40231, SKILL_ICON40301, SKILL_ICON40321, SKILL_ICON40401,
        SKILL_ICON40411, SKILL_ICON40421};
  };
  // Thirteen names that start with "itemicon_" and two that start with "icon" alone. The bundle
  // name has no "_prefab" or other ending, so a rule that cuts something off bundle names has to
  // leave this one whole.
  struct Uiitemicon {
    static constexpr std::string_view BundleName = "uiitemicon";
    static constexpr std::string_view ITEMICON_EXP = "itemicon_exp";
    // "gems" and "money" each have a second name with "_few" added. The plain name is the start of
    // the longer one, and no other icon here has the "_few" form.
    static constexpr std::string_view ITEMICON_GEMS = "itemicon_gems";
    static constexpr std::string_view ITEMICON_GEMS_FEW = "itemicon_gems_few";
    // The hero icons come in blue, purple and yellow, the soldier icons in these and white.
    // "itemicon_hero_white" is not listed, so the colour cannot be filled in freely for both
    // kinds.
    static constexpr std::string_view ITEMICON_HERO_BLUE = "itemicon_hero_blue";
    static constexpr std::string_view ITEMICON_HERO_PURPLE = "itemicon_hero_purple";
    static constexpr std::string_view ITEMICON_HERO_YELLOW = "itemicon_hero_yellow";
    static constexpr std::string_view ITEMICON_MONEY = "itemicon_money";
    static constexpr std::string_view ITEMICON_MONEY_FEW = "itemicon_money_few";
    static constexpr std::string_view ITEMICON_SOLDIER_BLUE = "itemicon_soldier_blue";
    static constexpr std::string_view ITEMICON_SOLDIER_PURPLE = "itemicon_soldier_purple";
    static constexpr std::string_view ITEMICON_SOLDIER_WHITE = "itemicon_soldier_white";
    static constexpr std::string_view ITEMICON_SOLDIER_YELLOW = "itemicon_soldier_yellow";
    static constexpr std::string_view ITEMICON_TROOPBOX = "itemicon_troopbox";
    // Written without "item" and without underscores, and so is ICONNORMALBOX. The third box,
    // ITEMICON_TROOPBOX, follows the longer form, so the three cannot be made by one rule.
    static constexpr std::string_view ICONGOLDBOX = "icongoldbox";
    static constexpr std::string_view ICONNORMALBOX = "iconnormalbox";
    // The array is laid out two to a row but still reads from left to right: ITEMICON_GEMS is at
    // place 1 and ITEMICON_GEMS_FEW at 2.
    static constexpr std::array<std::string_view, 15> Assets = {
        ITEMICON_EXP,           ITEMICON_GEMS,
        ITEMICON_GEMS_FEW,      ITEMICON_HERO_BLUE,
        ITEMICON_HERO_PURPLE,   ITEMICON_HERO_YELLOW,
        ITEMICON_MONEY,         ITEMICON_MONEY_FEW,
        ITEMICON_SOLDIER_BLUE,  ITEMICON_SOLDIER_PURPLE,
        ITEMICON_SOLDIER_WHITE, ITEMICON_SOLDIER_YELLOW,
        ITEMICON_TROOPBOX,      ICONGOLDBOX,
        ICONNORMALBOX};
  };
  // The six name parts of Boss_prefab and Car_prefab, bare and in the same order, so place i here
  // goes with places 2*i and 2*i+1 in Boss_prefab and i+2 in Car_prefab. A name part added to one
  // holder but not the others ends this agreement.
  struct Uiheroshow {
    static constexpr std::string_view BundleName = "uiheroshow";
    // The bare word is also the start of DARKNESS_ENEMY, DARKNESS_HERO and DARKNESS_CAR. Those are
    // in other bundles, so the bundle and the full name are needed together to pick the right
    // asset.
    static constexpr std::string_view DARKNESS = "darkness";
    static constexpr std::string_view GODFATHER = "godfather";
    static constexpr std::string_view IBUKI = "ibuki";
    static constexpr std::string_view MRJ = "mrj";
    static constexpr std::string_view THEBEARD = "thebeard";
    static constexpr std::string_view WILDCAT = "wildcat";
    static constexpr std::array<std::string_view, 6> Assets = {DARKNESS, GODFATHER, IBUKI,
                                                               MRJ,      THEBEARD,  WILDCAT};
  };
  // One layout name and five card backs in a bundle. Two more bundles begin with the same letters,
  // Uidrawcardlucky_prefab and Uidrawcardsection_prefab; their assets are not listed here.
  struct Uidrawcard_prefab {
    static constexpr std::string_view BundleName = "uidrawcard_prefab";
    static constexpr std::string_view UIDRAWCARD = "uidrawcard";
    // The card backs count from 0 to 4, while most other numbered names in the catalogue start at
    // 1. UIDRAWCARD comes first in Assets, so card back n is at place n+1: number 3 is at 4.
    static constexpr std::string_view IMGCARDBACK0 = "imgcardback0";
    static constexpr std::string_view IMGCARDBACK1 = "imgcardback1";
    static constexpr std::string_view IMGCARDBACK2 = "imgcardback2";
    static constexpr std::string_view IMGCARDBACK3 = "imgcardback3";
    static constexpr std::string_view IMGCARDBACK4 = "imgcardback4";
    static constexpr std::array<std::string_view, 6> Assets = {
        UIDRAWCARD, IMGCARDBACK0, IMGCARDBACK1, IMGCARDBACK2, IMGCARDBACK3, IMGCARDBACK4};
  };
  // From here on each bundle holds one asset. Cutting the bundle name at its last underscore gives
  // the asset name, as "gamemanager_prefab" gives "gamemanager", except in Merge_kuang01_prefab.
  // That exception is a reason to read both constants and not to work one out from the other.
  struct Gamemanager_prefab {
    static constexpr std::string_view BundleName = "gamemanager_prefab";
    static constexpr std::string_view GAMEMANAGER = "gamemanager";
    static constexpr std::array<std::string_view, 1> Assets = {GAMEMANAGER};
  };
  // Has no "ui" in front, like the other five from Gamemanager_prefab to
  // Tavern_centrebg_yichui_png. Code that picks bundles by that prefix gets 61 of the 74 names and
  // passes this one over.
  struct Lockplane_prefab {
    static constexpr std::string_view BundleName = "lockplane_prefab";
    static constexpr std::string_view LOCKPLANE = "lockplane";
    // A list of one still lets a caller loop over Assets as in the large holders. A second asset
    // needs the count raised to 2, or the line does not compile.
    static constexpr std::array<std::string_view, 1> Assets = {LOCKPLANE};
  };
  // The bundle name has a "01" that the asset name lacks. Cutting it at the last underscore gives
  // "merge_kuang01", which is not the asset, so the two strings have to be kept as they are, each
  // for its own use.
  struct Merge_kuang01_prefab {
    static constexpr std::string_view BundleName = "merge_kuang01_prefab";
    static constexpr std::string_view MERGE_KUANG = "merge_kuang";
    static constexpr std::array<std::string_view, 1> Assets = {MERGE_KUANG};
  };
  // The ending is "_spriteatlas" in place of "_prefab". A rule that removes only "_prefab" would
  // leave this bundle name whole and look for an asset that does not exist; cutting at the last
  // underscore works.
  struct Shopatlas_spriteatlas {
    static constexpr std::string_view BundleName = "shopatlas_spriteatlas";
    static constexpr std::string_view SHOPATLAS = "shopatlas";
    static constexpr std::array<std::string_view, 1> Assets = {SHOPATLAS};
  };
  // The same word stands on both sides of the underscore: the first is the asset, the second the
  // ending shared with Shopatlas_spriteatlas. Removing the word wherever it occurs would leave
  // only the underscore.
  struct Spriteatlas_spriteatlas {
    static constexpr std::string_view BundleName = "spriteatlas_spriteatlas";
    static constexpr std::string_view SPRITEATLAS = "spriteatlas";
    static constexpr std::array<std::string_view, 1> Assets = {SPRITEATLAS};
  };
  // Has three underscores, so it must be split at the last one; a split at the first gives just
  // "tavern". It is the one bundle name that ends in "_png". Text order places it before the "ui"
  // names, away from the eight "uitavern" holders.
  struct Tavern_centrebg_yichui_png {
    static constexpr std::string_view BundleName = "tavern_centrebg_yichui_png";
    static constexpr std::string_view TAVERN_CENTREBG_YICHUI = "tavern_centrebg_yichui";
    static constexpr std::array<std::string_view, 1> Assets = {TAVERN_CENTREBG_YICHUI};
  };
  // First of the 58 "ui" bundles with one asset, at index 16 in Bundles. In their text order the
  // underscore counts before the letters, so a short name comes ahead of longer ones that begin
  // with it, as Uiguide_prefab does before Uiguidedragcapo_prefab.
  struct Uibaglayer_prefab {
    static constexpr std::string_view BundleName = "uibaglayer_prefab";
    static constexpr std::string_view UIBAGLAYER = "uibaglayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIBAGLAYER};
  };
  // One of four names that start with "uibattle"; the others go on with "layer", "pass" and
  // "pause". Each is a bundle of its own, so the prefix names a group and not something that can
  // be asked for.
  struct Uibattlearrange_prefab {
    static constexpr std::string_view BundleName = "uibattlearrange_prefab";
    static constexpr std::string_view UIBATTLEARRANGE = "uibattlearrange";
    static constexpr std::array<std::string_view, 1> Assets = {UIBATTLEARRANGE};
  };
  // The ending "layer" closes many names, from Uibaglayer_prefab to Uivictorylayer_prefab, and so
  // does not tell this one apart. Only "uibattlelayer" as a whole does.
  struct Uibattlelayer_prefab {
    static constexpr std::string_view BundleName = "uibattlelayer_prefab";
    static constexpr std::string_view UIBATTLELAYER = "uibattlelayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIBATTLELAYER};
  };
  // "battlepass" also occurs in Uimainbattlepasseffect_prefab, at index 41 in Bundles against 19
  // here, and in two sounds of Music_prefab. Renaming the word means looking in all three holders.
  struct Uibattlepass_prefab {
    static constexpr std::string_view BundleName = "uibattlepass_prefab";
    static constexpr std::string_view UIBATTLEPASS = "uibattlepass";
    static constexpr std::array<std::string_view, 1> Assets = {UIBATTLEPASS};
  };
  // Agrees with "uibattlepass" for the first ten letters, "uibattlepa", and differs only after
  // them. A match on a shortened name can return either of the two.
  struct Uibattlepause_prefab {
    static constexpr std::string_view BundleName = "uibattlepause_prefab";
    static constexpr std::string_view UIBATTLEPAUSE = "uibattlepause";
    static constexpr std::array<std::string_view, 1> Assets = {UIBATTLEPAUSE};
  };
  // "box" also occurs in Uitreasurebox_prefab and in three icons of Uiitemicon. They are spread
  // over different bundles, so the word in a name does not say which bundle to open.
  struct Uiboxacquire_prefab {
    static constexpr std::string_view BundleName = "uiboxacquire_prefab";
    static constexpr std::string_view UIBOXACQUIRE = "uiboxacquire";
    static constexpr std::array<std::string_view, 1> Assets = {UIBOXACQUIRE};
  };
  // The one name with "diamond" in the catalogue. A search for "gem" finds item icons and sounds
  // but not this bundle, and the other way round.
  struct Uibuydiamondtips_prefab {
    static constexpr std::string_view BundleName = "uibuydiamondtips_prefab";
    static constexpr std::string_view UIBUYDIAMONDTIPS = "uibuydiamondtips";
    static constexpr std::array<std::string_view, 1> Assets = {UIBUYDIAMONDTIPS};
  };
  // One of three names that end in "loading". They differ only in what stands after "ui": "buy"
  // here, "pay" in Uipayloading_prefab and nothing in Uiloading_prefab.
  struct Uibuyloading_prefab {
    static constexpr std::string_view BundleName = "uibuyloading_prefab";
    static constexpr std::string_view UIBUYLOADING = "uibuyloading";
    static constexpr std::array<std::string_view, 1> Assets = {UIBUYLOADING};
  };
  // One of five names that end in "tips", along with Uibuydiamondtips, Uiquesttips,
  // Uitaverngetcardtips and Uitaverntenbuytips. They lie apart in the list, because it is ordered
  // by the start of the name.
  struct Uicommontips_prefab {
    static constexpr std::string_view BundleName = "uicommontips_prefab";
    static constexpr std::string_view UICOMMONTIPS = "uicommontips";
    static constexpr std::array<std::string_view, 1> Assets = {UICOMMONTIPS};
  };
  // "guide" comes at the end here, while five other names begin with "uiguide". A filter on that
  // prefix leaves this bundle out; a filter on "guide" anywhere in the name takes six.
  struct Uicomposeguide_prefab {
    static constexpr std::string_view BundleName = "uicomposeguide_prefab";
    static constexpr std::string_view UICOMPOSEGUIDE = "uicomposeguide";
    static constexpr std::array<std::string_view, 1> Assets = {UICOMPOSEGUIDE};
  };
  // No other name has "daily" or "pack" in it, so either word is enough to find each use of this
  // bundle.
  struct Uidailypack_prefab {
    static constexpr std::string_view BundleName = "uidailypack_prefab";
    static constexpr std::string_view UIDAILYPACK = "uidailypack";
    static constexpr std::array<std::string_view, 1> Assets = {UIDAILYPACK};
  };
  // Uivictorylayer_prefab is built in the same way, but text order puts it at index 72 in Bundles
  // and this one at 27. The sounds in Music_prefab say "lose" and "win", so a search for "defeat"
  // does not reach them.
  struct Uidefeatlayer_prefab {
    static constexpr std::string_view BundleName = "uidefeatlayer_prefab";
    static constexpr std::string_view UIDEFEATLAYER = "uidefeatlayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIDEFEATLAYER};
  };
  // Begins with the whole of "uidrawcard", the asset of an earlier bundle. A match on those
  // letters alone takes three bundles, while "uidrawcard_", with the underscore, takes only the
  // earlier one.
  struct Uidrawcardlucky_prefab {
    static constexpr std::string_view BundleName = "uidrawcardlucky_prefab";
    static constexpr std::string_view UIDRAWCARDLUCKY = "uidrawcardlucky";
    static constexpr std::array<std::string_view, 1> Assets = {UIDRAWCARDLUCKY};
  };
  // A bundle of its own although the name extends "uidrawcard": Uidrawcard_prefab lists its layout
  // and the card backs but not this asset. Code that needs both has to name both bundles.
  struct Uidrawcardsection_prefab {
    static constexpr std::string_view BundleName = "uidrawcardsection_prefab";
    static constexpr std::string_view UIDRAWCARDSECTION = "uidrawcardsection";
    static constexpr std::array<std::string_view, 1> Assets = {UIDRAWCARDSECTION};
  };
  // The letters are "frist" in the type, the constant and both strings, and the four have to stay
  // alike. Ignoring letter case does not bridge a difference in the order of letters, so a name
  // typed from memory may not match.
  struct Uifristrecharge_prefab {
    static constexpr std::string_view BundleName = "uifristrecharge_prefab";
    static constexpr std::string_view UIFRISTRECHARGE = "uifristrecharge";
    static constexpr std::array<std::string_view, 1> Assets = {UIFRISTRECHARGE};
  };
  // The start of the four names that follow. Only the underscore after "uiguide" separates this
  // bundle from them, so a lookup must compare to the end of the name and not just the first seven
  // letters.
  struct Uiguide_prefab {
    static constexpr std::string_view BundleName = "uiguide_prefab";
    static constexpr std::string_view UIGUIDE = "uiguide";
    static constexpr std::array<std::string_view, 1> Assets = {UIGUIDE};
  };
  // "capo" occurs in one other place, CAPO_ON_CAR in Music_prefab. The remaining names say "hero"
  // or "soldier", so a search for those words passes this bundle over.
  struct Uiguidedragcapo_prefab {
    static constexpr std::string_view BundleName = "uiguidedragcapo_prefab";
    static constexpr std::string_view UIGUIDEDRAGCAPO = "uiguidedragcapo";
    static constexpr std::array<std::string_view, 1> Assets = {UIGUIDEDRAGCAPO};
  };
  // Third of the five "uiguide" names. A new one such as "uiguidehelp" would go directly after it,
  // since "h" comes between the "f" here and the "s" of Uiguidescore_prefab.
  struct Uiguidefeedback_prefab {
    static constexpr std::string_view BundleName = "uiguidefeedback_prefab";
    static constexpr std::string_view UIGUIDEFEEDBACK = "uiguidefeedback";
    static constexpr std::array<std::string_view, 1> Assets = {UIGUIDEFEEDBACK};
  };
  // The word that sets it apart begins at offset 7, after "uiguide". Dropping seven characters
  // from the view gives "score", with no copy of the text.
  struct Uiguidescore_prefab {
    static constexpr std::string_view BundleName = "uiguidescore_prefab";
    static constexpr std::string_view UIGUIDESCORE = "uiguidescore";
    static constexpr std::array<std::string_view, 1> Assets = {UIGUIDESCORE};
  };
  // The words run together without a separator, as in the other "ui" bundles with one asset; their
  // only underscore is the one before "prefab". Code therefore cannot split such an asset name
  // into words.
  struct Uiguidetorate_prefab {
    static constexpr std::string_view BundleName = "uiguidetorate_prefab";
    static constexpr std::string_view UIGUIDETORATE = "uiguidetorate";
    static constexpr std::array<std::string_view, 1> Assets = {UIGUIDETORATE};
  };
  // "head" is also in the 34 numbered names of Soldier_head. They are in that other bundle, and
  // nothing here refers to them.
  struct Uiheadinfo_prefab {
    static constexpr std::string_view BundleName = "uiheadinfo_prefab";
    static constexpr std::string_view UIHEADINFO = "uiheadinfo";
    static constexpr std::array<std::string_view, 1> Assets = {UIHEADINFO};
  };
  // Close to Uimainheroinfo_prefab: both contain "heroinfo", but this name goes on with "layer"
  // and the other has "main" before it. They are at 37 and 44 in Bundles and easy to take for each
  // other in a search.
  struct Uiheroinfolayer_prefab {
    static constexpr std::string_view BundleName = "uiheroinfolayer_prefab";
    static constexpr std::string_view UIHEROINFOLAYER = "uiheroinfolayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIHEROINFOLAYER};
  };
  // Stands next to Uiheroinfolayer_prefab because both start with "uihero". Uiheroshow starts that
  // way too, but is found further up, among the ten bundles with several assets.
  struct Uiherosource_prefab {
    static constexpr std::string_view BundleName = "uiherosource_prefab";
    static constexpr std::string_view UIHEROSOURCE = "uiherosource";
    static constexpr std::array<std::string_view, 1> Assets = {UIHEROSOURCE};
  };
  // One bundle with one asset: the catalogue has no variant per language, here or in another
  // holder, so a language code is never part of a name.
  struct Uilanguage_prefab {
    static constexpr std::string_view BundleName = "uilanguage_prefab";
    static constexpr std::string_view UILANGUAGE = "uilanguage";
    static constexpr std::array<std::string_view, 1> Assets = {UILANGUAGE};
  };
  // "uiloading" is not the start of "uibuyloading" or "uipayloading", so a test by prefix tells
  // the three apart. A test for "loading" anywhere in the name does not.
  struct Uiloading_prefab {
    static constexpr std::string_view BundleName = "uiloading_prefab";
    static constexpr std::string_view UILOADING = "uiloading";
    static constexpr std::array<std::string_view, 1> Assets = {UILOADING};
  };
  // First of the eleven "uimain" names, at index 41 in Bundles. "effect" is at the end here,
  // whereas the names in Effect_prefab have "effect_" in front; this asset is not in that bundle
  // despite the word.
  struct Uimainbattlepasseffect_prefab {
    static constexpr std::string_view BundleName = "uimainbattlepasseffect_prefab";
    static constexpr std::string_view UIMAINBATTLEPASSEFFECT = "uimainbattlepasseffect";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINBATTLEPASSEFFECT};
  };
  // No bundle is called "uimain_prefab", so the common prefix of these eleven names is never a
  // name in itself. What follows it, here "func", is always needed.
  struct Uimainfunc_prefab {
    static constexpr std::string_view BundleName = "uimainfunc_prefab";
    static constexpr std::string_view UIMAINFUNC = "uimainfunc";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINFUNC};
  };
  // The start of the name after it: "uimainhero" has 10 characters and "uimainheroinfo" 14.
  // Comparing only the length of the shorter one would take the second for the first.
  struct Uimainhero_prefab {
    static constexpr std::string_view BundleName = "uimainhero_prefab";
    static constexpr std::string_view UIMAINHERO = "uimainhero";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINHERO};
  };
  // Has the same form as Uimainsoldierinfo_prefab, with "hero" for "soldier". The exchange works
  // for this name only: there is no "uimainsoldier_prefab" to go with Uimainhero_prefab.
  struct Uimainheroinfo_prefab {
    static constexpr std::string_view BundleName = "uimainheroinfo_prefab";
    static constexpr std::string_view UIMAINHEROINFO = "uimainheroinfo";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINHEROINFO};
  };
  // Uiworldmap_prefab is the other name that ends in "map", at the far end of the list. "uimap" is
  // neither of them, so the middle word cannot be left out.
  struct Uimainmap_prefab {
    static constexpr std::string_view BundleName = "uimainmap_prefab";
    static constexpr std::string_view UIMAINMAP = "uimainmap";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINMAP};
  };
  // The numbers of this form are 1 and 3. There is no "uimainmore2", so a loop from 1 to 3 would
  // ask for a bundle that is not in the catalogue.
  struct Uimainmore1_prefab {
    static constexpr std::string_view BundleName = "uimainmore1_prefab";
    static constexpr std::string_view UIMAINMORE1 = "uimainmore1";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINMORE1};
  };
  // The digit is in the asset name as well as in the bundle name, unlike in Merge_kuang01_prefab,
  // where only the bundle has one. It is part of the name and not a count: there are two such
  // bundles, not three.
  struct Uimainmore3_prefab {
    static constexpr std::string_view BundleName = "uimainmore3_prefab";
    static constexpr std::string_view UIMAINMORE3 = "uimainmore3";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINMORE3};
  };
  // "quest" also occurs in Uiquesttips_prefab, which lacks "main" and so sits among the later
  // names. The two have no common prefix beyond "ui".
  struct Uimainquestlayer_prefab {
    static constexpr std::string_view BundleName = "uimainquestlayer_prefab";
    static constexpr std::string_view UIMAINQUESTLAYER = "uimainquestlayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINQUESTLAYER};
  };
  // "shop" also occurs in Shopatlas_spriteatlas. The catalogue records no dependency between
  // bundles, so it does not say whether loading this one calls for the other.
  struct Uimainshop_prefab {
    static constexpr std::string_view BundleName = "uimainshop_prefab";
    static constexpr std::string_view UIMAINSHOP = "uimainshop";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINSHOP};
  };
  // Comes after "uimainshop" and before "uimaintab", as "sh" sorts before "so" and "s" before "t".
  // The number of soldiers or heroes has no bearing on it: there is one asset for the name.
  struct Uimainsoldierinfo_prefab {
    static constexpr std::string_view BundleName = "uimainsoldierinfo_prefab";
    static constexpr std::string_view UIMAINSOLDIERINFO = "uimainsoldierinfo";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINSOLDIERINFO};
  };
  // Last of the "uimain" names, at index 51 in Bundles. One that sorts later, such as
  // "uimainvault", would go between this holder and Uiofflinelayer_prefab, both here and in that
  // list.
  struct Uimaintab_prefab {
    static constexpr std::string_view BundleName = "uimaintab_prefab";
    static constexpr std::string_view UIMAINTAB = "uimaintab";
    static constexpr std::array<std::string_view, 1> Assets = {UIMAINTAB};
  };
  // No other name contains "offline", and no other begins with "uio". It therefore has no near
  // neighbour that an inexact match could return in its place.
  struct Uiofflinelayer_prefab {
    static constexpr std::string_view BundleName = "uiofflinelayer_prefab";
    static constexpr std::string_view UIOFFLINELAYER = "uiofflinelayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIOFFLINELAYER};
  };
  // Has the same length as "uibuyloading", 12 characters, and the same letters from "loading" on.
  // Only the three in the middle differ, so the two are easily exchanged when typing.
  struct Uipayloading_prefab {
    static constexpr std::string_view BundleName = "uipayloading_prefab";
    static constexpr std::string_view UIPAYLOADING = "uipayloading";
    static constexpr std::array<std::string_view, 1> Assets = {UIPAYLOADING};
  };
  // The start of the name after it. Text order puts it first because the underscore in
  // "uiplayerlevel_prefab" sorts before the "u" of "uiplayerlevelup_prefab".
  struct Uiplayerlevel_prefab {
    static constexpr std::string_view BundleName = "uiplayerlevel_prefab";
    static constexpr std::string_view UIPLAYERLEVEL = "uiplayerlevel";
    static constexpr std::array<std::string_view, 1> Assets = {UIPLAYERLEVEL};
  };
  // The added "up" is the whole difference from the bundle before it: 15 characters against 13 in
  // the asset name. A match by prefix for the shorter name returns this one as well.
  struct Uiplayerlevelup_prefab {
    static constexpr std::string_view BundleName = "uiplayerlevelup_prefab";
    static constexpr std::string_view UIPLAYERLEVELUP = "uiplayerlevelup";
    static constexpr std::array<std::string_view, 1> Assets = {UIPLAYERLEVELUP};
  };
  // "enemy" is in the middle of the name. In Soldier_prefab it comes first and in Boss_prefab
  // last, so a filter that looks for "enemy" at one fixed end misses this bundle.
  struct Uipreviewenemylayer_prefab {
    static constexpr std::string_view BundleName = "uipreviewenemylayer_prefab";
    static constexpr std::string_view UIPREVIEWENEMYLAYER = "uipreviewenemylayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIPREVIEWENEMYLAYER};
  };
  // Ends in "tips" like four other bundles and shares "quest" with Uimainquestlayer_prefab.
  // Neither word is enough by itself; the two together are found only here.
  struct Uiquesttips_prefab {
    static constexpr std::string_view BundleName = "uiquesttips_prefab";
    static constexpr std::string_view UIQUESTTIPS = "uiquesttips";
    static constexpr std::array<std::string_view, 1> Assets = {UIQUESTTIPS};
  };
  // Singular, "uisetting", in the type, the constant and both strings. The plural in
  // AppSettings::kFileName names a file on disk and has nothing to do with this bundle.
  struct Uisetting_prefab {
    static constexpr std::string_view BundleName = "uisetting_prefab";
    static constexpr std::string_view UISETTING = "uisetting";
    static constexpr std::array<std::string_view, 1> Assets = {UISETTING};
  };
  // The verb comes last, while Uitaverngetcardtips_prefab has "get" in the middle. The order of
  // words is not uniform in these names, so they have to be looked up and not made up.
  struct Uisoldierget_prefab {
    static constexpr std::string_view BundleName = "uisoldierget_prefab";
    static constexpr std::string_view UISOLDIERGET = "uisoldierget";
    static constexpr std::array<std::string_view, 1> Assets = {UISOLDIERGET};
  };
  // The letters are "solider" here and "soldier" in Uisoldierget_prefab just before. A search for
  // "soldier" does not find this bundle, and the spelling has to be taken over exactly, as only
  // letter case is ignored.
  struct Uisoliderunlock_prefab {
    static constexpr std::string_view BundleName = "uisoliderunlock_prefab";
    static constexpr std::string_view UISOLIDERUNLOCK = "uisoliderunlock";
    static constexpr std::array<std::string_view, 1> Assets = {UISOLIDERUNLOCK};
  };
  // First of the eight "uitavern" names, which fill the places 61 to 68 in Bundles. "getcard" is
  // also a sound in Music_prefab, so a search for that word returns entries of two bundles.
  struct Uitaverngetcardtips_prefab {
    static constexpr std::string_view BundleName = "uitaverngetcardtips_prefab";
    static constexpr std::string_view UITAVERNGETCARDTIPS = "uitaverngetcardtips";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNGETCARDTIPS};
  };
  // Has the same form as Uitavernsoldier_prefab, but only the soldier name has longer forms with
  // "thirty" and "three". Exchanging "soldier" for "hero" in those leads out of the catalogue.
  struct Uitavernhero_prefab {
    static constexpr std::string_view BundleName = "uitavernhero_prefab";
    static constexpr std::string_view UITAVERNHERO = "uitavernhero";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNHERO};
  };
  // The "_png" bundle with "tavern" in its name is kept apart from this one, as
  // Tavern_centrebg_yichui_png. A prefix test for "uitavern" does not return it, and a test for
  // "tavern" anywhere returns nine bundles.
  struct Uitavernlayer_prefab {
    static constexpr std::string_view BundleName = "uitavernlayer_prefab";
    static constexpr std::string_view UITAVERNLAYER = "uitavernlayer";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNLAYER};
  };
  // The start of the two names that follow, so three bundles match "uitavernsoldier". Adding the
  // underscore narrows it to this one.
  struct Uitavernsoldier_prefab {
    static constexpr std::string_view BundleName = "uitavernsoldier_prefab";
    static constexpr std::string_view UITAVERNSOLDIER = "uitavernsoldier";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNSOLDIER};
  };
  // The number is spelled out, and the order is that of the letters: "thirty" comes before "three"
  // because "i" sorts before "r". A list shown in this order would not be in the order of the
  // numbers.
  struct Uitavernsoldierthirty_prefab {
    static constexpr std::string_view BundleName = "uitavernsoldierthirty_prefab";
    static constexpr std::string_view UITAVERNSOLDIERTHIRTY = "uitavernsoldierthirty";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNSOLDIERTHIRTY};
  };
  // Agrees with the name before it for 17 characters, up to "uitavernsoldierth". Anything that
  // shortens names to fewer than 18 would make the two equal.
  struct Uitavernsoldierthree_prefab {
    static constexpr std::string_view BundleName = "uitavernsoldierthree_prefab";
    static constexpr std::string_view UITAVERNSOLDIERTHREE = "uitavernsoldierthree";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNSOLDIERTHREE};
  };
  // "ten" follows "tavern" directly, while "thirty" and "three" follow "soldier". The number is
  // therefore not at one fixed place, and exchanging one number word for another does not give a
  // listed name.
  struct Uitaverntenbuytips_prefab {
    static constexpr std::string_view BundleName = "uitaverntenbuytips_prefab";
    static constexpr std::string_view UITAVERNTENBUYTIPS = "uitaverntenbuytips";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNTENBUYTIPS};
  };
  // Last of the eight "uitavern" names. It shares "uitavernten" with the one before it, and "b"
  // before "i" decides their order.
  struct Uitaverntenitems_prefab {
    static constexpr std::string_view BundleName = "uitaverntenitems_prefab";
    static constexpr std::string_view UITAVERNTENITEMS = "uitaverntenitems";
    static constexpr std::array<std::string_view, 1> Assets = {UITAVERNTENITEMS};
  };
  // The letters of "player" occur in it, so a search for that word returns this bundle next to the
  // two "uiplayer" ones. The prefix "uiplayer" leaves it out.
  struct Uitoplayer_prefab {
    static constexpr std::string_view BundleName = "uitoplayer_prefab";
    static constexpr std::string_view UITOPLAYER = "uitoplayer";
    static constexpr std::array<std::string_view, 1> Assets = {UITOPLAYER};
  };
  // First of two "uitreasure" names; the other goes on with "open". Neither is the start of the
  // other, so even a match by prefix on a full asset name tells them apart.
  struct Uitreasurebox_prefab {
    static constexpr std::string_view BundleName = "uitreasurebox_prefab";
    static constexpr std::string_view UITREASUREBOX = "uitreasurebox";
    static constexpr std::array<std::string_view, 1> Assets = {UITREASUREBOX};
  };
  // Holds only its own asset; the one named with "box" is in the bundle before it. A sequence that
  // uses both has to name two bundles.
  struct Uitreasureopen_prefab {
    static constexpr std::string_view BundleName = "uitreasureopen_prefab";
    static constexpr std::string_view UITREASUREOPEN = "uitreasureopen";
    static constexpr std::array<std::string_view, 1> Assets = {UITREASUREOPEN};
  };
  // Built like Uidefeatlayer_prefab, with only the middle word exchanged. A change to how one of
  // them is named usually has to be made to the other, 45 places earlier in Bundles.
  struct Uivictorylayer_prefab {
    static constexpr std::string_view BundleName = "uivictorylayer_prefab";
    static constexpr std::string_view UIVICTORYLAYER = "uivictorylayer";
    static constexpr std::array<std::string_view, 1> Assets = {UIVICTORYLAYER};
  };
  // The last holder, at index 73 of the 74 in Bundles. A bundle added after it needs its entry
  // there and the count raised to 75; without the entry the holder still compiles but a loop over
  // Bundles never reaches it.
  struct Uiworldmap_prefab {
    static constexpr std::string_view BundleName = "uiworldmap_prefab";
    static constexpr std::string_view UIWORLDMAP = "uiworldmap";
    static constexpr std::array<std::string_view, 1> Assets = {UIWORLDMAP};
  };

  // Every bundle name, in catalogue order.
  static constexpr std::array<std::string_view, 74> Bundles = {
      Boss_prefab::BundleName,
      Car_prefab::BundleName,
      Soldier_prefab::BundleName,
      Effect_prefab::BundleName,
      Music_prefab::BundleName,
      Soldier_head::BundleName,
      Hero_skill::BundleName,
      Uiitemicon::BundleName,
      Uiheroshow::BundleName,
      Uidrawcard_prefab::BundleName,
      Gamemanager_prefab::BundleName,
      Lockplane_prefab::BundleName,
      Merge_kuang01_prefab::BundleName,
      Shopatlas_spriteatlas::BundleName,
      Spriteatlas_spriteatlas::BundleName,
      Tavern_centrebg_yichui_png::BundleName,
      Uibaglayer_prefab::BundleName,
      Uibattlearrange_prefab::BundleName,
      Uibattlelayer_prefab::BundleName,
      Uibattlepass_prefab::BundleName,
      Uibattlepause_prefab::BundleName,
      Uiboxacquire_prefab::BundleName,
      Uibuydiamondtips_prefab::BundleName,
      Uibuyloading_prefab::BundleName,
      Uicommontips_prefab::BundleName,
      Uicomposeguide_prefab::BundleName,
      Uidailypack_prefab::BundleName,
      Uidefeatlayer_prefab::BundleName,
      Uidrawcardlucky_prefab::BundleName,
      Uidrawcardsection_prefab::BundleName,
      Uifristrecharge_prefab::BundleName,
      Uiguide_prefab::BundleName,
      Uiguidedragcapo_prefab::BundleName,
      Uiguidefeedback_prefab::BundleName,
      Uiguidescore_prefab::BundleName,
      Uiguidetorate_prefab::BundleName,
      Uiheadinfo_prefab::BundleName,
      Uiheroinfolayer_prefab::BundleName,
      Uiherosource_prefab::BundleName,
      Uilanguage_prefab::BundleName,
      Uiloading_prefab::BundleName,
      Uimainbattlepasseffect_prefab::BundleName,
      Uimainfunc_prefab::BundleName,
      Uimainhero_prefab::BundleName,
      Uimainheroinfo_prefab::BundleName,
      Uimainmap_prefab::BundleName,
      Uimainmore1_prefab::BundleName,
      Uimainmore3_prefab::BundleName,
      Uimainquestlayer_prefab::BundleName,
      Uimainshop_prefab::BundleName,
      Uimainsoldierinfo_prefab::BundleName,
      Uimaintab_prefab::BundleName,
      Uiofflinelayer_prefab::BundleName,
      Uipayloading_prefab::BundleName,
      Uiplayerlevel_prefab::BundleName,
      Uiplayerlevelup_prefab::BundleName,
      Uipreviewenemylayer_prefab::BundleName,
      Uiquesttips_prefab::BundleName,
      Uisetting_prefab::BundleName,
      Uisoldierget_prefab::BundleName,
      Uisoliderunlock_prefab::BundleName,
      Uitaverngetcardtips_prefab::BundleName,
      Uitavernhero_prefab::BundleName,
      Uitavernlayer_prefab::BundleName,
      Uitavernsoldier_prefab::BundleName,
      Uitavernsoldierthirty_prefab::BundleName,
      Uitavernsoldierthree_prefab::BundleName,
      Uitaverntenbuytips_prefab::BundleName,
      Uitaverntenitems_prefab::BundleName,
      Uitoplayer_prefab::BundleName,
      Uitreasurebox_prefab::BundleName,
      Uitreasureopen_prefab::BundleName,
      Uivictorylayer_prefab::BundleName,
      Uiworldmap_prefab::BundleName};
};

}  // namespace game
