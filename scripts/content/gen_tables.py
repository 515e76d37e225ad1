#!/usr/bin/env python3
"""Designer's tool: writes the shipped configuration tables (content/config/*.csv).

Every number of the default content is set up here, from a few tuning parameters at the top:
the merge worth per level, the enemy growth per stage, the recruit prices and the kill cash.
Run it from anywhere:  python3 scripts/content/gen_tables.py
With --check it writes nothing and fails when the committed files differ from what it would write.
It only needs the Python 3 standard library. The build does not run it; the files it writes
are committed: the CSV tables (packed by convoy-configpack), content/assets.json and the two
text files content/i18n/English.json and Chinese.json. With -v it prints the enemy strength of
some stages and a rough play-through of the curve.

Id scheme
  soldiers 1001-1016, their level rows soldier * 100 + level, attack skills soldier + 1000
  heroes 10001-10404; hero k (1-6 in table order): attack 30k01, first active 40k11-40k13
  (levels), second active 40k21-40k23, passive 40k31; level rows k * 1000 + level, star rows
  k * 100 + star; cars 20000 (player), 20001 (enemy), 20002-20007 (heroes)
  air strike skill 9001; buffs 1001-1009; effects 3001-3066, merge halos 30005-30010 (alone)
  and 31005-31010 (with a partner)
  convoys stage * 10 + slot; items: currencies 100001-400001, hero cards 510001-510006,
  soldier cards 520001-520011, random capo 530001, random troop crates 540001-540003
  draw groups: 1-4 recruits by quality, 11-14 tavern soldiers, 21-23 heroes, 31-33 troop box,
  51-56 lucky picks of recruit rows 0-5; draw pools 101 (gems), 102 (cash), 103 (troop box),
  104 (capo box)
"""

import csv
import datetime
import filecmp
import json
import math
import os
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT_DIR = os.path.join(ROOT, "content")

# ----------------------------------------------------------------------------------------------
# Tuning
# ----------------------------------------------------------------------------------------------
MERGE_WORTH = 2.1          # a level n+1 squad is this many times a level n squad (hp x attack)
ENEMY_GROWTH = 1.09       # enemy strength per stage
STAGE1_STRENGTH = 2.2      # stage 1 enemy strength in level-1 warrior squads
STAGE2_STRENGTH = 9.0      # stage 2's, from which the growth runs (stage 1 is won unrecruited)
STAGE_COUNT = 80
SQUADS_START = 5           # most squads of a stage's convoys at stage 1
SQUADS_EVERY = 2           # stages per further squad (up to 14)
AREA_SIZE = 20             # stages per area of the world map (every fifth stage pays cash)
SOLDIER_MAX_LEVEL = 10
HERO_MAX_LEVEL = 30
HERO_MAX_STAR = 5
# figures per squad by level (index 0 = level 1)
FIGURES = [1, 1, 1, 2, 2, 2, 3, 3, 3, 4]

# Cash is counted in large numbers (the shop's cash packs hold 100000 and more), so every price
# and reward in cash is built on this unit.
RECRUIT_START = 300        # constant row 5
RECRUIT_ADD = 35            # constant row 6
RECRUIT_LIMIT = 4000       # constant row 7
KILL_CASH = 500            # constant row 19
START_CASH = 1500          # constant row 12
CASH_STAGE_BASE = 2000     # extra cash of every fifth stage: base + add x stage
CASH_STAGE_ADD = 200
SECTION_UNLOCK = [10, 20, 30, 40, 50]        # soldier-draw rows 1 to 5
SECTION_PRICE = [4000, 8500, 17000, 34000, 68000]

# strength of one level-1 warrior squad (hp x attack / attack period) that everything is measured by
UNIT_STRENGTH = 320.0 * 30.0 / 1.0
QUALITY_FACTOR = {1: 1.0, 2: 1.25, 3: 1.55, 4: 1.9}
# battles last longer with more hit points against less attack (same strength): the attack and
# defence written below are divided by this, the hit points multiplied
DURATION_K = 1.4
# a convoy counts an area soldier's squad as this share of its extra hits (more targets, and the
# burn or poison ticking on) above a single hit
AREA_HIT_SHARE = 0.4


def fmt(v):
    """Number as the tables write it: integers without a point, floats short."""
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return ("%.4f" % v).rstrip("0").rstrip(".")
    return str(v)


def lst(values):
    values = list(values)
    if not values:
        return "NULL"
    return ";".join(fmt(v) for v in values)


def mp(pairs):
    pairs = list(pairs.items()) if isinstance(pairs, dict) else list(pairs)
    if not pairs:
        return "NULL"
    return "|".join(fmt(k) + ";" + fmt(v) for k, v in pairs)


TABLES = {}


def table(name, fields):
    t = {"fields": fields, "rows": []}
    TABLES[name] = t
    return t


def row(t, **kw):
    missing = [f for f in t["fields"] if f not in kw]
    extra = [k for k in kw if k not in t["fields"]]
    if missing or extra:
        raise SystemExit("table row mismatch: missing %s extra %s" % (missing, extra))
    t["rows"].append([kw[f] for f in t["fields"]])


# ----------------------------------------------------------------------------------------------
# Effects
# ----------------------------------------------------------------------------------------------
# Anchors on a unit view: 1 gun, 2 foot, 3 head
GUN, FOOT, HEAD = 1, 2, 3
EFFECTS = []  # (id, path, bullet_move, hit_effect, switch, position)


def effect(eid, path, bullet=0, hit=0, switch=1, pos=GUN):
    EFFECTS.append((eid, path, bullet, hit, switch, pos))
    return eid


effect(3001, "effect_carblast_01", pos=0)
effect(3002, "effect_carsmoke_01", pos=0)
effect(3003, "effect_common_hit1")
effect(3004, "effect_common_hit2")
effect(3006, "effect_daodan_02", pos=0)
effect(3005, "effect_daodan_01", bullet=0, hit=3006, switch=0, pos=0)
effect(3007, "effect_qiangkou_01")
effect(3008, "effect_zidan_01", hit=3003)
effect(3009, "effect_hecheng_01", switch=0, pos=0)
effect(3010, "effect_vertigo_01", pos=HEAD)
effect(3011, "effect_handyman_fire", pos=FOOT)
effect(3012, "effect_shichou_01", pos=0)
effect(3013, "effect_poisongas_hit", pos=FOOT)
effect(3014, "effect_sniper_fire")
effect(3015, "effect_sniper_bullet", hit=3003)
effect(3017, "effect_pingzi_02")
effect(3016, "effect_pingzi_01", bullet=1, hit=3017)
effect(3019, "effect_feichuishouji_01")
effect(3018, "effect_feichui_01", bullet=1, hit=3019)
effect(3020, "effect_poisongas_bullet", bullet=1, hit=3013)
effect(3022, "effect_doctor_renew", pos=FOOT)
effect(3021, "effect_doctor_bullet", hit=3022)
effect(3023, "effect_handyman_bullet", hit=3004)
effect(3024, "effect_shadow_attack")
effect(3025, "effect_shadow_flashlight", pos=0)
effect(3026, "effect_shadow_bullet", hit=3004)
effect(3027, "effect_shadow_flashsmoke", pos=FOOT)
effect(3028, "effect_shield_taunt", pos=FOOT)
effect(3029, "effect_jiaofu_pg_qiangkou")
effect(3031, "effect_jiaofu_pg_shouji")
effect(3030, "effect_jiaofu_jn_zidan", hit=3031)
effect(3032, "effect_jiaofu_jn_qiangkou")
effect(3033, "effect_xiaochou_pg_qiangkou")
effect(3035, "effect_xiaochou_pg_shouji")
effect(3034, "effect_xiaochou_pg_zidan", hit=3035)
effect(3037, "effect_xiaochou_jn_baozha", pos=0)
effect(3036, "effect_xiaochou_jn_zhadan", pos=0)
effect(3038, "effect_xiaochou_jn_suoding")
effect(3039, "effect_ninjia_attack_01")
effect(3040, "effect_ninjia_rush_01", pos=FOOT)
effect(3041, "effect_ninjia_skill_01", pos=0)
effect(3043, "effect_bianfu_pg_shouji")
effect(3042, "effect_bianfu_pg_feibiao", hit=3043)
effect(3045, "effect_bianfu_jn_shouji")
effect(3044, "effect_bianfu_jn_feibiao", hit=3045)
effect(3046, "effect_bianfu_jn_huixue", pos=FOOT)
effect(3048, "effect_xiaochounv_pg_shouji")
effect(3047, "effect_xiaochounv_pg_tieqiu", bullet=1, hit=3048)
effect(3049, "effect_xiaochounv_guangquan", pos=FOOT)
effect(3051, "effect_lala_pg_shouji")
effect(3050, "effect_lala_pg_xiaoqiu", hit=3051)
effect(3052, "effect_lala_pg_buff", pos=FOOT)
effect(3053, "effect_thebeard_nomalfire")
effect(3055, "effect_thebeard_hit1")
effect(3054, "effect_thebeard_nomalbullet", hit=3055)
effect(3056, "effect_thebeard_rocketfire")
effect(3058, "effect_thebeard_hit2")
effect(3057, "effect_thebeard_rocketbullet", hit=3058)
effect(3059, "effect_thebeard_aura", pos=FOOT)
effect(3060, "effect_addbattle_01", pos=FOOT)
effect(3061, "effect_kuangxing_01", pos=FOOT)
effect(3062, "effect_zisekuang_01", pos=FOOT)
effect(3063, "effect_qiangshouji_01")
effect(3064, "effect_poisongas_fire")
effect(3065, "effect_handyman_fire", pos=GUN)
effect(3066, "effect_shield_fire")
# merge halos: 30000 + level alone, 31000 + level with a partner (levels 5 to 10)
for i, lv in enumerate(range(5, 11)):
    name_alone = "effect_foot_bluefive_%d" % (i + 1) if i < 5 else "effect_foot_bluefour_4"
    name_pair = "effect_foot_yellowfive_%d" % (i + 1) if i < 5 else "effect_foot_yellowfour_4"
    effect(30000 + lv, name_alone, switch=0, pos=0)
    effect(31000 + lv, name_pair, switch=0, pos=0)

EFFECT_IDS = {e[0] for e in EFFECTS}

# ----------------------------------------------------------------------------------------------
# Buffs
# ----------------------------------------------------------------------------------------------
STUN, TAUNT, PROP, DOT = 1, 2, 3, 4
# stat ids
S_MAXHP, S_ATK, S_DEF, S_DOGE, S_CRIT, S_ANTICRIT, S_CRITRATE = 1, 2, 3, 10, 12, 13, 14
S_DMGUP, S_DMGDOWN, S_HEALUP, S_IGNOREDEF, S_HP = 15, 16, 17, 19, 22

BUFFS = [
    # id, name, type, duration, carom, output, interval, attrs, max, effect, debuff
    (1001, "Stun", STUN, 1.5, 0, 0.0, 0.0, {}, 1, 3010, True),
    (1003, "AirStrikeStun", STUN, 3.0, 0, 0.0, 0.0, {}, 1, 3010, True),
    (1004, "Burn", DOT, 3.0, 3, 0.3, 1.0, {}, 3, 3011, True),
    (1005, "Poison", DOT, 4.0, 4, 0.25, 1.0, {}, 3, 3013, True),
    (1006, "Rage", PROP, 5.0, 0, 0.0, 0.0, {S_DMGUP: 0.3}, 1, 3060, False),
    (1009, "Weaken", PROP, 4.0, 0, 0.0, 0.0, {S_DMGUP: -0.2}, 1, 3049, True),
]

# ----------------------------------------------------------------------------------------------
# Skills
# ----------------------------------------------------------------------------------------------
MISSILE, MELEE, HEAL, AOE, MORPH, DASH, AURA, BLINK, FLY, HELI, SECW, POSMISSILE = range(1, 13)
T_SELF, T_ENEMY = 1, 2
CLOSEST, HPLOWEST, RANDOM, FAREST, ATKHIGHEST = 1, 2, 3, 4, 5
NORMAL_ATK, MAIN_SKILL, PASSIVE = 1, 2, 3

SKILLS = {}
SKILL_TIPS = []


def skill(sid, key, stype, category, anim="attack1", group=None, level_ui=1, unlock_star=0,
          icon=None, ui=True, carom=1, atk_speed=0.0, init_cd=0.0, cd=0.0, dist=0.0,
          target=T_ENEMY, count=1, car_limit=0, sort=CLOSEST, radius=0.0, angle=360.0,
          output=1.0, buff=0, time=0.0, attrs=None, ext=None, cast=0, left=0, right=0,
          missile=0, cont=0, missile_speed=0.0, tips=("0",), tip_type="Attack"):
    SKILLS[sid] = dict(
        Id=sid, SkillGroup=group if group is not None else sid, LevelUI=level_ui,
        UnlockStar=unlock_star, NameId="skill/name/%d" % key, Desc="skill/desc/%d" % key,
        Icon=icon or "skill_icon%d" % key, UI=ui, SkillType=stype, AnimState=anim,
        Category=category, CaromTimes=carom, AtkSpeed=float(atk_speed), InitCd=float(init_cd),
        Cd=float(cd), ReleaseDistance=float(dist), TargetType=target, TargetCount=count,
        CarLimit=car_limit, CheckBuff=0, Sort=sort, Radius=float(radius), Angle=float(angle),
        SkillOutput=float(output), Buffs=buff, Time=float(time), Attrs=attrs or {},
        ExtValue=ext or {}, CastEffect=cast, CastEffectLefthand=left, CastEffectRighthand=right,
        MissileEffect=missile, ContinuousEffect=cont, MissileSpeed=float(missile_speed),
        HitEffect=0, CastSound=0, HitSound=0)
    SKILL_TIPS.append((sid, group if group is not None else sid, level_ui, tips, tip_type))
    return sid


SKILL_NAME_KEYS = {}  # key -> (English, Chinese, English desc, Chinese desc)


def name_skill(key, en, zh, en_desc, zh_desc):
    SKILL_NAME_KEYS[key] = (en, zh, en_desc, zh_desc)


# ----------------------------------------------------------------------------------------------
# Soldiers
# ----------------------------------------------------------------------------------------------
# id, asset key, quality, unlock stage, atk, def, attack period, role share, crit, dodge, speed
SOLDIERS = [
    # melee
    dict(id=1001, key="warrior", q=1, unlock=0, atk=30, df=10, period=1.0, share=1.0, crit=0.05,
         dodge=0.05, move=6.0, en="Brawler", zh="打手"),
    dict(id=1002, key="gunslinger", q=1, unlock=0, atk=36, df=5, period=1.2, share=0.8, crit=0.1,
         dodge=0.0, move=5.0, en="Gunslinger", zh="枪手"),
    dict(id=1003, key="shield", q=1, unlock=2, atk=20, df=16, period=1.3, share=1.15, crit=0.0,
         dodge=0.1, move=5.0, en="Shield Guard", zh="盾卫"),
    dict(id=1004, key="grenade", q=2, unlock=4, atk=30, df=6, period=1.6, share=0.7, crit=0.05,
         dodge=0.0, move=5.0, en="Grenadier", zh="投弹手"),
    dict(id=1005, key="sniper", q=2, unlock=7, atk=62, df=4, period=2.0, share=0.8, crit=0.2,
         dodge=0.0, move=4.0, en="Sniper", zh="狙击手"),
    dict(id=1006, key="doctor", q=2, unlock=10, atk=34, df=6, period=1.5, share=0.75, crit=0.0,
         dodge=0.05, move=5.0, en="Street Doctor", zh="街头医生"),
    dict(id=1007, key="petrolbomb", q=3, unlock=14, atk=34, df=7, period=1.8, share=0.7,
         crit=0.05, dodge=0.0, move=5.0, en="Firebomber", zh="燃烧瓶手"),
    dict(id=1008, key="poisongas", q=3, unlock=19, atk=30, df=7, period=1.8, share=0.7, crit=0.0,
         dodge=0.0, move=5.0, en="Gas Man", zh="毒气兵"),
    dict(id=1010, key="handyman", q=3, unlock=25, atk=26, df=8, period=0.7, share=0.8, crit=0.1,
         dodge=0.05, move=5.0, en="Handyman", zh="机枪手"),
    dict(id=1011, key="shadow", q=4, unlock=32, atk=52, df=12, period=0.9, share=1.0, crit=0.2,
         dodge=0.15, move=8.0, en="Shadow", zh="暗影刺客"),
    dict(id=1016, key="elitesniper", q=4, unlock=40, atk=78, df=6, period=2.0, share=0.8,
         crit=0.3, dodge=0.0, move=4.0, en="Elite Sniper", zh="精英狙击手"),
]
SOLDIER_BY_ID = {s["id"]: s for s in SOLDIERS}

MELEE_RANGE = 4.0
RANGED_RANGE = 100.0

# soldier skills
for s in SOLDIERS:
    s["attack"] = 1000 + s["id"]
    s["active"] = []
    s["passive"] = []

name_skill(2001, "Brass Knuckles", "铁拳", "Punches the nearest enemy.", "攻击最近的敌人。")
skill(2001, 2001, MELEE, NORMAL_ATK, atk_speed=1.0, dist=MELEE_RANGE, cast=3063)
name_skill(2002, "Quick Draw", "快枪", "Shoots the nearest enemy.", "射击最近的敌人。")
skill(2002, 2002, MISSILE, NORMAL_ATK, atk_speed=1.2, dist=RANGED_RANGE, cast=3007, missile=3008,
      missile_speed=40)
name_skill(2003, "Shield Bash", "盾击", "Bashes the nearest enemy.", "用盾牌撞击最近的敌人。")
skill(2003, 2003, MELEE, NORMAL_ATK, atk_speed=1.3, dist=MELEE_RANGE, cast=3066)
name_skill(2103, "Iron Wall", "铁壁", "Takes 15% less damage.", "受到的伤害降低15%。")
skill(2103, 2103, PASSIVE, PASSIVE, anim="", attrs={S_DMGDOWN: 0.15}, cast=3028, ui=True,
      tips=("Defence",), tip_type="Passive")
SOLDIER_BY_ID[1003]["passive"] = [2103]
name_skill(2004, "Grenade", "手雷", "Throws a grenade that hits up to 3 enemies.",
           "投出手雷，最多命中3名敌人。")
skill(2004, 2004, MISSILE, NORMAL_ATK, atk_speed=1.6, dist=RANGED_RANGE, count=3, missile=3018,
      missile_speed=25)
name_skill(2005, "Headshot", "爆头", "Shoots the weakest enemy.", "射击生命最低的敌人。")
skill(2005, 2005, MISSILE, NORMAL_ATK, atk_speed=2.0, dist=120, sort=HPLOWEST, cast=3014,
      missile=3015, missile_speed=60)
name_skill(2006, "First Aid", "急救", "Heals the most wounded ally.", "治疗生命比例最低的友军。")
skill(2006, 2006, HEAL, NORMAL_ATK, atk_speed=1.5, dist=RANGED_RANGE, target=T_SELF,
      sort=HPLOWEST, output=0.9, missile=3021, missile_speed=30)
name_skill(2007, "Molotov", "燃烧瓶", "Sets up to 3 enemies on fire.", "点燃最多3名敌人。")
skill(2007, 2007, MISSILE, NORMAL_ATK, atk_speed=1.8, dist=RANGED_RANGE, count=3, buff=1004,
      missile=3016, missile_speed=25)
name_skill(2008, "Gas Canister", "毒气罐", "Poisons up to 4 enemies.", "使最多4名敌人中毒。")
skill(2008, 2008, MISSILE, NORMAL_ATK, atk_speed=1.8, dist=RANGED_RANGE, count=4, buff=1005,
      cast=3064, missile=3020, missile_speed=25)
name_skill(2010, "Spray", "扫射", "Fires fast at the nearest enemy.", "快速射击最近的敌人。")
skill(2010, 2010, MISSILE, NORMAL_ATK, atk_speed=0.7, dist=RANGED_RANGE, cast=3065,
      missile=3023, missile_speed=45)
name_skill(2011, "Shadow Blade", "影刃", "Cuts the nearest enemy.", "斩击最近的敌人。")
skill(2011, 2011, MELEE, NORMAL_ATK, atk_speed=0.9, dist=MELEE_RANGE, cast=3024)
name_skill(2012, "Shuriken", "飞镖", "Throws shurikens when no enemy is near.",
           "附近没有敌人时投掷飞镖。")
skill(2012, 2012, MISSILE, NORMAL_ATK, anim="attack2", atk_speed=1.1, dist=RANGED_RANGE,
      output=0.8, missile=3026, missile_speed=40)
name_skill(2211, "Shadow Step", "影步", "Blinks onto an enemy truck once per battle.",
           "每场战斗一次，闪现到敌方卡车上。")
skill(2211, 2211, BLINK, MAIN_SKILL, anim="skill1", init_cd=1.0, cd=99.0, dist=RANGED_RANGE,
      sort=RANDOM, cast=3025, tips=("CoolDown",), tip_type="Blink")
SOLDIER_BY_ID[1011]["attack_list"] = [2011, 2012]
SOLDIER_BY_ID[1011]["active"] = [2211, 0]
name_skill(2016, "Deadeye", "神射", "Critical shots at the weakest enemy.", "对生命最低的敌人精准射击。")
skill(2016, 2016, MISSILE, NORMAL_ATK, atk_speed=2.0, dist=130, sort=HPLOWEST, cast=3014,
      missile=3015, missile_speed=70)
name_skill(2116, "Steady Aim", "稳定瞄准", "Critical damage +50%.", "暴击伤害提高50%。")
skill(2116, 2116, PASSIVE, PASSIVE, anim="", attrs={S_CRITRATE: 0.5}, tips=("Harm",),
      tip_type="Passive")
SOLDIER_BY_ID[1016]["passive"] = [2116]

# the air strike
name_skill(9001, "Air Strike", "空袭", "A missile hits every enemy around the aimed point.",
           "导弹轰炸瞄准点周围的所有敌人。")
skill(9001, 9001, POSMISSILE, MAIN_SKILL, anim="", icon="skill_icon9001", ui=False, radius=8.0,
      output=1.0, missile=3005, missile_speed=60, tip_type="Active")


def soldier_strength(s):
    """Strength of one figure at level 1 relative to a level-1 warrior squad."""
    return QUALITY_FACTOR[s["q"]] * s["share"]


for s in SOLDIERS:
    s["atk"] = round(s["atk"] / DURATION_K, 1)
    s["df"] = round(s["df"] / DURATION_K, 1)
    # hit points so that hp x attack / period matches the soldier's share
    s["hp"] = round(UNIT_STRENGTH * soldier_strength(s) * s["period"] / s["atk"] / 5.0) * 5.0


def soldier_level_stats(s, level):
    """Per-figure attack, defence and hit points at a level: the squad's hp x attack rises by
    MERGE_WORTH per level, spread over the level's figures."""
    n = FIGURES[level - 1]
    per_figure = MERGE_WORTH ** (level - 1) / (n * n)
    k = math.sqrt(per_figure)
    return (round(s["atk"] * k, 1), round(s["df"] * k, 1), float(round(s["hp"] * k)))


# ----------------------------------------------------------------------------------------------
# Heroes
# ----------------------------------------------------------------------------------------------
HEROES = [
    dict(id=10001, key="godfather", q=1, code=1, htype=1, atk=48, df=14, hp=600, period=1.1,
         move=5.0, crit=0.1, dodge=0.05, car=20002, car_model="godfather_car", source=[1],
         en="The Godfather", zh="教父"),
    dict(id=10002, key="mrj", q=2, code=2, htype=2, atk=44, df=12, hp=720, period=1.0,
         move=5.0, crit=0.1, dodge=0.05, car=20003, car_model="mrj_car", source=[1],
         en="Mr. J", zh="J先生"),
    dict(id=10301, key="wildcat", q=3, code=3, htype=3, atk=60, df=16, hp=760, period=0.9,
         move=8.0, crit=0.2, dodge=0.15, car=20004, car_model="wildcat_car", source=[1],
         en="Wildcat", zh="野猫"),
    dict(id=10404, key="ibuki", q=3, code=4, htype=3, atk=56, df=14, hp=800, period=1.0,
         move=7.0, crit=0.15, dodge=0.1, car=20005, car_model="ibuki_car", source=[1],
         en="Ibuki", zh="伊吹"),
    dict(id=10401, key="darkness", q=4, code=5, htype=4, atk=62, df=18, hp=1000, period=1.2,
         move=5.0, crit=0.1, dodge=0.05, car=20006, car_model="darkness_car", source=[1],
         en="Darkness", zh="暗夜"),
    dict(id=10403, key="thebeard", q=4, code=6, htype=2, atk=66, df=20, hp=960, period=1.2,
         move=5.0, crit=0.1, dodge=0.0, car=20007, car_model="thebeard_cannocar",
         source=[1, 3], en="The Beard", zh="大胡子"),
]
HERO_BY_ID = {h["id"]: h for h in HEROES}
for h in HEROES:
    h["atk"] = round(h["atk"] / DURATION_K, 1)
    h["df"] = round(h["df"] / DURATION_K, 1)
    h["hp"] = float(round(h["hp"] * DURATION_K))
HERO_QUALITY_FACTOR = {1: 1.0, 2: 1.3, 3: 1.7, 4: 2.2}
HERO_LEVEL_GROWTH = 1.06
STAR_RATES = {1: (0.10, 0.10, 0.05), 2: (0.20, 0.20, 0.10), 3: (0.35, 0.35, 0.20),
              4: (0.50, 0.50, 0.30), 5: (0.70, 0.70, 0.40)}  # hp, atk, def
STAR_COSTS = {1: 1, 2: 2, 3: 4, 4: 8, 5: 15}  # hero copies (fragments)


def hero_skill_ids(k):
    base = 40000 + k * 100
    return dict(attack=30000 + k * 100 + 1, a=[base + 11, base + 12, base + 13],
                b=[base + 21, base + 22, base + 23], passive=base + 31)


# star level at which each level of a hero's two active skills comes into play (the star rows
# switch the skill lists at stars 1, 3 and 5; the second skill starts at star 1)
A_STAR = {1: 0, 2: 3, 3: 5}
B_STAR = {1: 1, 2: 3, 3: 5}


def hero_skills():
    for k, h in enumerate(HEROES, start=1):
        ids = hero_skill_ids(k)
        h["skills"] = ids
        period = h["period"]
        key = h["key"]
        if key == "godfather":
            name_skill(ids["attack"], "Tommy Gun", "汤姆枪", "Shoots the nearest enemy.", "射击最近的敌人。")
            skill(ids["attack"], ids["attack"], MISSILE, NORMAL_ATK, atk_speed=period,
                  dist=RANGED_RANGE, cast=3029, missile=3030, missile_speed=45)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Family Business", "家族生意",
                           "Fires a burst at up to %d enemies." % (2 + lv),
                           "向最多%d名敌人扫射。" % (2 + lv))
                skill(sid, sid, MISSILE, MAIN_SKILL, anim="skill1", group=ids["a"][0],
                      level_ui=lv, unlock_star=A_STAR[lv], init_cd=3.0, cd=8.0 - lv * 0.5, dist=RANGED_RANGE,
                      count=2 + lv, output=1.2 + 0.3 * lv, cast=3032, missile=3030,
                      missile_speed=50, tips=("CoolDown", "Harm"), tip_type="Missile")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Offer You Can't Refuse", "无法拒绝的提议",
                           "Stuns the enemies around him.", "击晕周围的敌人。")
                skill(sid, sid, AOE, MAIN_SKILL, anim="skill2", group=ids["b"][0], level_ui=lv,
                      unlock_star=B_STAR[lv], init_cd=6.0, cd=12.0 - lv, dist=30, count=4 + lv,
                      radius=30, output=0.8 + 0.3 * lv, buff=1001, cast=3061,
                      tips=("CoolDown", "Harm"), tip_type="AOE")
            name_skill(ids["passive"], "Boss", "老大", "Attack +9.", "攻击力+9。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_ATK: 9}, tips=("Harm",), tip_type="Passive")
        elif key == "mrj":
            name_skill(ids["attack"], "Trick Pistol", "戏法手枪", "Shoots the nearest enemy.", "射击最近的敌人。")
            skill(ids["attack"], ids["attack"], MISSILE, NORMAL_ATK, atk_speed=period,
                  dist=RANGED_RANGE, cast=3033, missile=3034, missile_speed=45)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Party Bomb", "派对炸弹",
                           "Drops a bomb on the enemy crowd.", "向敌群投下炸弹。")
                skill(sid, sid, POSMISSILE, MAIN_SKILL, anim="skill1", group=ids["a"][0],
                      level_ui=lv, unlock_star=A_STAR[lv], init_cd=4.0, cd=9.0 - lv * 0.5, dist=RANGED_RANGE, count=1,
                      sort=RANDOM, radius=6 + lv, output=1.0 + 0.35 * lv, cast=3038, cont=3037,
                      tips=("CoolDown", "Harm"), tip_type="PosMissile")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Showtime", "表演时间",
                           "Raises the damage of the allies around him.", "提高周围友军的伤害。")
                skill(sid, sid, AOE, MAIN_SKILL, anim="skill2", group=ids["b"][0], level_ui=lv,
                      unlock_star=B_STAR[lv], init_cd=2.0, cd=14.0 - lv, dist=40, target=T_SELF,
                      count=3 + lv, radius=40, carom=0, output=0.0, buff=1006, cast=3060,
                      tips=("CoolDown",), tip_type="AOE")
            name_skill(ids["passive"], "Last Laugh", "最后的笑声", "Hit points +480.", "生命值+480。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_MAXHP: 480, S_HP: 480}, tips=("Defence",), tip_type="Passive")
        elif key == "wildcat":
            name_skill(ids["attack"], "Claws", "利爪", "Slashes the nearest enemy.", "抓击最近的敌人。")
            skill(ids["attack"], ids["attack"], MELEE, NORMAL_ATK, atk_speed=period,
                  dist=MELEE_RANGE, cast=3039)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Pounce", "猛扑", "Dashes through an enemy and hits all around.",
                           "冲过敌人并攻击周围所有目标。")
                skill(sid, sid, DASH, MAIN_SKILL, anim="skill1", group=ids["a"][0], level_ui=lv, unlock_star=A_STAR[lv],
                      init_cd=2.0, cd=9.0 - lv * 0.5, dist=RANGED_RANGE, sort=FAREST,
                      radius=5 + lv, output=1.4 + 0.3 * lv, cast=3040,
                      ext={"sprintDistance": 3, "sprintTime": 0.5},
                      tips=("CoolDown", "Harm"), tip_type="SprintSlash")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Fang Throw", "飞牙", "Throws knives at up to %d enemies." % (1 + lv),
                           "向最多%d名敌人投掷飞刀。" % (1 + lv))
                skill(sid, sid, MISSILE, MAIN_SKILL, anim="skill2", group=ids["b"][0],
                      level_ui=lv, unlock_star=B_STAR[lv], init_cd=5.0, cd=10.0 - lv * 0.5,
                      dist=RANGED_RANGE, count=1 + lv, sort=HPLOWEST, output=1.3 + 0.3 * lv,
                      missile=3042, missile_speed=50, tips=("CoolDown", "Harm"),
                      tip_type="Missile")
            name_skill(ids["passive"], "Nine Lives", "九条命", "Dodge +10%.", "闪避+10%。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_DOGE: 0.1}, tips=("Defence",), tip_type="Passive")
        elif key == "ibuki":
            name_skill(ids["attack"], "Kunai", "苦无", "Throws a kunai at the nearest enemy.",
                       "向最近的敌人投掷苦无。")
            skill(ids["attack"], ids["attack"], MISSILE, NORMAL_ATK, atk_speed=period,
                  dist=RANGED_RANGE, missile=3044, missile_speed=50)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Bat Step", "蝠影步", "Blinks onto an enemy truck.",
                           "闪现到敌方卡车上。")
                skill(sid, sid, BLINK, MAIN_SKILL, anim="skill1", group=ids["a"][0],
                      level_ui=lv, unlock_star=A_STAR[lv], init_cd=3.0 - lv * 0.5, cd=99.0, dist=RANGED_RANGE,
                      sort=RANDOM, cast=3041, tips=("CoolDown",), tip_type="Blink")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Bat Swarm", "蝠群", "Hits every enemy around her.",
                           "攻击周围所有敌人。")
                skill(sid, sid, AOE, MAIN_SKILL, anim="skill2", group=ids["b"][0], level_ui=lv,
                      unlock_star=B_STAR[lv], init_cd=6.0, cd=10.0 - lv * 0.5, dist=20, count=5 + lv,
                      radius=20, output=1.0 + 0.3 * lv, cast=3046, tips=("CoolDown", "Harm"),
                      tip_type="AOE")
            name_skill(ids["passive"], "Night Eyes", "夜之眼", "Critical chance +10%.", "暴击率+10%。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_CRIT: 0.1}, tips=("Harm",), tip_type="Passive")
        elif key == "darkness":
            morph_atk = 30000 + k * 100 + 2
            h["morph_attack"] = morph_atk
            name_skill(ids["attack"], "Iron Ball", "铁球", "Hurls an iron ball at an enemy.",
                       "向敌人掷出铁球。")
            skill(ids["attack"], ids["attack"], MISSILE, NORMAL_ATK, atk_speed=period,
                  dist=RANGED_RANGE, missile=3047, missile_speed=25)
            name_skill(morph_atk, "Dark Orb", "暗影球", "Fires dark orbs while transformed.",
                       "变身时发射暗影球。")
            skill(morph_atk, morph_atk, MISSILE, NORMAL_ATK, anim="attack2", atk_speed=0.6,
                  dist=RANGED_RANGE, count=2, output=1.1, missile=3050, missile_speed=45)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Nightfall", "夜幕降临",
                           "Transforms for %d seconds and fires dark orbs at two enemies." % (5 + lv),
                           "变身%d秒，同时向两名敌人发射暗影球。" % (5 + lv))
                skill(sid, sid, MORPH, MAIN_SKILL, anim="skill1", group=ids["a"][0],
                      level_ui=lv, unlock_star=A_STAR[lv], init_cd=3.0, cd=16.0 - lv, dist=RANGED_RANGE,
                      time=5 + lv, ext={"attackSkill": morph_atk}, cast=3049,
                      tips=("CoolDown",), tip_type="Morph")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Dark Rain", "暗雨", "Strikes a point in the enemy lines.",
                           "轰击敌阵中的一点。")
                skill(sid, sid, POSMISSILE, MAIN_SKILL, anim="skill2", group=ids["b"][0],
                      level_ui=lv, unlock_star=B_STAR[lv], init_cd=6.0, cd=11.0 - lv * 0.5,
                      dist=RANGED_RANGE, sort=FAREST, radius=6 + lv, output=1.2 + 0.35 * lv,
                      buff=1009, cont=3052, tips=("CoolDown", "Harm"), tip_type="PosMissile")
            name_skill(ids["passive"], "Shadow Skin", "暗影之肤", "Takes 10% less damage.",
                       "受到的伤害降低10%。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_DMGDOWN: 0.1}, tips=("Defence",), tip_type="Passive")
        elif key == "thebeard":
            name_skill(ids["attack"], "Cannon", "加农炮", "Fires at the nearest enemy.", "向最近的敌人开炮。")
            skill(ids["attack"], ids["attack"], MISSILE, NORMAL_ATK, atk_speed=period,
                  dist=RANGED_RANGE, cast=3053, missile=3054, missile_speed=40)
            for lv, sid in enumerate(ids["a"], start=1):
                name_skill(sid, "Rocket Salvo", "火箭齐射",
                           "Fires rockets at up to %d enemies." % (2 + lv),
                           "向最多%d名敌人发射火箭。" % (2 + lv))
                skill(sid, sid, MISSILE, MAIN_SKILL, anim="skill1", group=ids["a"][0],
                      level_ui=lv, unlock_star=A_STAR[lv], init_cd=3.0, cd=9.0 - lv * 0.5, dist=RANGED_RANGE,
                      count=2 + lv, sort=ATKHIGHEST, output=1.4 + 0.3 * lv, cast=3056,
                      missile=3057, missile_speed=35, tips=("CoolDown", "Harm"),
                      tip_type="Missile")
            for lv, sid in enumerate(ids["b"], start=1):
                name_skill(sid, "Scorched Earth", "焦土", "Burns every enemy around him.",
                           "灼烧周围所有敌人。")
                skill(sid, sid, AOE, MAIN_SKILL, anim="skill2", group=ids["b"][0], level_ui=lv,
                      unlock_star=B_STAR[lv], init_cd=6.0, cd=12.0 - lv, dist=25, count=5 + lv,
                      radius=25, output=0.9 + 0.3 * lv, buff=1004, cast=3059,
                      tips=("CoolDown", "Harm"), tip_type="AOE")
            name_skill(ids["passive"], "Thick Hide", "厚皮", "Defence +6.", "防御力+6。")
            skill(ids["passive"], ids["passive"], PASSIVE, PASSIVE, anim="",
                  attrs={S_DEF: 6}, tips=("Defence",), tip_type="Passive")


hero_skills()


def hero_level_stats(h, level):
    f = HERO_LEVEL_GROWTH ** (level - 1)
    return (round(h["atk"] * f, 1), round(h["df"] * f, 1), float(round(h["hp"] * f)))


def hero_strength(h, level=1, star=0):
    atk, _, hp = hero_level_stats(h, level)
    if star > 0:
        r = STAR_RATES[star]
        hp *= 1 + r[0]
        atk *= 1 + r[1]
    return hp * atk / h["period"] / UNIT_STRENGTH * 1.3  # skills add about a third


# ----------------------------------------------------------------------------------------------
# Items
# ----------------------------------------------------------------------------------------------
CASH, GEMS, MEDALS, HONOUR = 100001, 200001, 300001, 400001
ITEMS = []  # (id, name key, icon, quality, type, ext, en, zh)
ITEMS.append((CASH, "item/name/%d" % CASH, "ItemIcon_Money", 1, 1, "", "Cash", "现金"))
ITEMS.append((GEMS, "item/name/%d" % GEMS, "ItemIcon_Gems", 3, 2, "", "Gems", "钻石"))
ITEMS.append((MEDALS, "item/name/%d" % MEDALS, "ItemIcon_BattlePass", 2, 7, "", "Medals", "勋章"))
ITEMS.append((HONOUR, "item/name/%d" % HONOUR, "ItemIcon_Exp", 2, 4, "", "Honour", "荣誉"))
HERO_CARD_ITEM = {}
for i, h in enumerate(HEROES, start=1):
    iid = 510000 + i
    HERO_CARD_ITEM[h["id"]] = iid
    icon = {1: "ItemIcon_Hero_Blue", 2: "ItemIcon_Hero_Blue", 3: "ItemIcon_Hero_Purple",
            4: "ItemIcon_Hero_Yellow"}[h["q"]]
    ITEMS.append((iid, "item/name/%d" % iid, icon, h["q"], 3, str(h["id"]),
                  "%s Card" % h["en"], "%s卡" % h["zh"]))
SOLDIER_CARD_ITEM = {}
for i, s in enumerate(SOLDIERS, start=1):
    iid = 520000 + i
    SOLDIER_CARD_ITEM[s["id"]] = iid
    icon = {1: "ItemIcon_Soldier_White", 2: "ItemIcon_Soldier_Blue", 3: "ItemIcon_Soldier_Purple",
            4: "ItemIcon_Soldier_Yellow"}[s["q"]]
    ITEMS.append((iid, "item/name/%d" % iid, icon, s["q"], 5, str(s["id"]),
                  "%s Card" % s["en"], "%s卡" % s["zh"]))
# random boxes
RANDOM_HERO_BOX = 530001
ITEMS.append((RANDOM_HERO_BOX, "item/name/%d" % RANDOM_HERO_BOX, "ItemIcon_Hero_Purple", 3, 8,
              "|".join("%d;1;%d" % (h["id"], {1: 40, 2: 30, 3: 20, 4: 10}[h["q"]]) for h in HEROES),
              "Random Capo", "随机干部"))
RANDOM_SOLDIER_BOX = [540001, 540002, 540003]
for n, (iid, lv, cnt) in enumerate(zip(RANDOM_SOLDIER_BOX, (1, 2, 3), (3, 3, 3)), start=1):
    entries = "|".join("%d;%d;%d;%d" % (s["id"], cnt, lv, {1: 40, 2: 30, 3: 20, 4: 10}[s["q"]])
                       for s in SOLDIERS)
    ITEMS.append((iid, "item/name/%d" % iid, "ItemIcon_TroopBox", min(4, n + 1), 9, entries,
                  "Troop Crate Lv.%d" % lv, "%d级士兵箱" % lv))
ITEM_IDS = {i[0] for i in ITEMS}

t = table("Item", ["Id", "Name", "Desc", "Icon", "Quality", "Type", "ExtValue"])
for (iid, name, icon, q, typ, ext, en, zh) in ITEMS:
    row(t, Id=iid, Name=name, Desc="item/desc/%d" % iid, Icon=icon, Quality=q, Type=typ,
        ExtValue=ext)

# ----------------------------------------------------------------------------------------------
# Battle tables: soldiers, heroes, levels, stars, skills, buffs, effects, cars
# ----------------------------------------------------------------------------------------------
t = table("Soldier", ["ID", "Name", "NameID", "Model", "EnemyModel", "HeadIcon", "Quality",
                      "IsOnline", "Desc", "SourceSrc", "UlockStage", "AttackSkill",
                      "ActiveSkills", "PassiveSkills", "Number", "Atk", "Def", "Hp", "Dodge",
                      "Hit", "Anti_Crit", "Critic", "Critic_Rate", "Move_Speed", "Level_Up"])
for s in SOLDIERS:
    row(t, ID=s["id"], Name=s["en"], NameID="soldier/name/%d" % s["id"],
        Model="player_" + s["key"], EnemyModel="enemy_" + s["key"],
        HeadIcon="soldier_head%d" % s["id"], Quality=s["q"], IsOnline=True,
        Desc="soldier/desc/%d" % s["id"],
        SourceSrc="soldier/source/start" if s["unlock"] == 0 else "soldier/source/stage",
        UlockStage=s["unlock"],
        AttackSkill=lst(s.get("attack_list", [s["attack"]])), ActiveSkills=lst(s["active"]),
        PassiveSkills=lst(s["passive"]), Number=1, Atk=float(s["atk"]), Def=float(s["df"]),
        Hp=s["hp"], Dodge=s["dodge"], Hit=0.0, Anti_Crit=0.0, Critic=s["crit"],
        Critic_Rate=0.5, Move_Speed=s["move"], Level_Up=s["id"])

t = table("SoldierLevelUp", ["ID", "RelateId", "Level", "Number", "Atk", "Def", "Hp"])
for s in SOLDIERS:
    for lv in range(1, SOLDIER_MAX_LEVEL + 1):
        atk, df, hp = soldier_level_stats(s, lv)
        row(t, ID=s["id"] * 100 + lv, RelateId=s["id"], Level=lv, Number=FIGURES[lv - 1],
            Atk=atk, Def=df, Hp=hp)

t = table("Hero", ["ID", "Name", "NameID", "HeroSource", "IsOnline", "UIModel", "UIModelGet",
                   "Model", "EnemyModel", "HeadIcon", "Quality", "Desc", "Herotype",
                   "AttackSkill", "ActiveSkills", "PassiveSkills", "Atk", "Def", "Hp", "Dodge",
                   "Hit", "Anti_Crit", "Critic", "Critic_Rate", "Move_Speed", "Car", "Level_Up",
                   "Star_Up"])
for h in HEROES:
    ids = h["skills"]
    row(t, ID=h["id"], Name=h["en"], NameID="hero/name/%d" % h["id"], HeroSource=lst(h["source"]),
        IsOnline=True, UIModel=h["key"], UIModelGet=h["key"], Model=h["key"] + "_hero",
        EnemyModel=h["key"] + "_enemy", HeadIcon="hero_head%d" % h["id"], Quality=h["q"],
        Desc="hero/desc/%d" % h["id"], Herotype=h["htype"], AttackSkill=lst([ids["attack"]]),
        ActiveSkills=lst([ids["a"][0], 0]), PassiveSkills=lst([ids["passive"]]),
        Atk=float(h["atk"]), Def=float(h["df"]), Hp=float(h["hp"]), Dodge=h["dodge"], Hit=0.0,
        Anti_Crit=0.05, Critic=h["crit"], Critic_Rate=0.5, Move_Speed=h["move"], Car=h["car"],
        Level_Up=h["code"], Star_Up=h["code"])

HONOUR_COST_BASE = 200.0
HONOUR_COST_GROWTH = 1.16
t = table("HeroLevelUp", ["ID", "Code", "Level", "Cost", "Atk", "Def", "Hp"])
for h in HEROES:
    for lv in range(1, HERO_MAX_LEVEL + 1):
        atk, df, hp = hero_level_stats(h, lv)
        cost = 0.0 if lv == 1 else float(round(HONOUR_COST_BASE * HONOUR_COST_GROWTH ** (lv - 2) / 10) * 10)
        row(t, ID=h["code"] * 1000 + lv, Code=h["code"], Level=lv, Cost=cost, Atk=atk, Def=df,
            Hp=hp)

t = table("HeroStarUp", ["ID", "Code", "Level", "Cost", "Skill", "Hp", "Atk", "Def"])
for h in HEROES:
    ids = h["skills"]
    for st in range(1, HERO_MAX_STAR + 1):
        tier = 0 if st <= 2 else (1 if st <= 4 else 2)
        r = STAR_RATES[st]
        row(t, ID=h["code"] * 100 + st, Code=h["code"], Level=st, Cost=STAR_COSTS[st],
            Skill=lst([ids["a"][tier], ids["b"][tier]]), Hp=r[0], Atk=r[1], Def=r[2])

t = table("Skill", ["Id", "SkillGroup", "LevelUI", "UnlockStar", "NameId", "Desc", "Icon", "UI",
                    "SkillType", "AnimState", "Category", "CaromTimes", "AtkSpeed", "InitCd",
                    "Cd", "ReleaseDistance", "TargetType", "TargetCount", "CarLimit",
                    "CheckBuff", "Sort", "Radius", "Angle", "SkillOutput", "Buffs", "Time",
                    "Attrs", "ExtValue", "CastEffect", "CastEffectLefthand",
                    "CastEffectRighthand", "MissileEffect", "ContinuousEffect", "MissileSpeed",
                    "HitEffect", "CastSound", "HitSound"])
for sid in sorted(SKILLS):
    d = dict(SKILLS[sid])
    d["Attrs"] = mp(d["Attrs"])
    d["ExtValue"] = mp(d["ExtValue"])
    row(t, **d)

t = table("SkillTips", ["Id", "SkillGroup", "SkillLevel", "CoolDown", "AtkSpeed", "Harm", "Hit",
                        "Defence", "WordShow", "SkillType"])
for (sid, group, level, tips, tip_type) in sorted(SKILL_TIPS):
    d = SKILLS[sid]
    harm = "%d%%" % round(d["SkillOutput"] * 100)
    attrs = d["Attrs"]
    defence = "0"
    if S_DMGDOWN in attrs:
        defence = "%d%%" % round(attrs[S_DMGDOWN] * 100)
    elif S_DEF in attrs:
        defence = fmt(attrs[S_DEF])
    elif S_MAXHP in attrs:
        defence = fmt(attrs[S_MAXHP])
    elif S_DOGE in attrs:
        defence = "%d%%" % round(attrs[S_DOGE] * 100)
    if d["SkillType"] == PASSIVE:
        if S_ATK in attrs:
            harm = fmt(attrs[S_ATK])
        elif S_CRIT in attrs:
            harm = "%d%%" % round(attrs[S_CRIT] * 100)
        elif S_CRITRATE in attrs:
            harm = "%d%%" % round(attrs[S_CRITRATE] * 100)
    row(t, Id=sid, SkillGroup=group, SkillLevel=level, CoolDown=int(d["Cd"]),
        AtkSpeed=fmt(d["AtkSpeed"]), Harm=harm, Hit=str(d["TargetCount"]), Defence=defence,
        WordShow=lst(tips), SkillType=tip_type)

t = table("Buff", ["Id", "Name", "Desc", "BuffType", "GroupId", "IsDebuff", "Duration",
                   "CaromTimes", "SkillOutput", "IntervalTime", "Attrs", "MaxOverlays",
                   "EffectId"])
for (bid, name, btype, dur, carom, out, interval, attrs, mx, eff, debuff) in BUFFS:
    row(t, Id=bid, Name=name, Desc="buff/desc/%d" % bid, BuffType=btype, GroupId=bid,
        IsDebuff=debuff, Duration=dur, CaromTimes=carom, SkillOutput=out,
        IntervalTime=interval, Attrs=mp(attrs), MaxOverlays=mx, EffectId=eff)

t = table("Effect", ["Id", "Path", "BulletMove", "HitEffect", "EffectSwitch", "Scale", "Type",
                     "Position"])
for (eid, path, bullet, hit, switch, pos) in sorted(EFFECTS):
    row(t, Id=eid, Path=path, BulletMove=bullet, HitEffect=hit, EffectSwitch=switch, Scale=1.0,
        Type=1 if bullet or eid in (3005,) else 0, Position=pos)

CARS = [(20000, "basetruckcar", [1, 1, 1, 0, 0, 0]), (20001, "basetruckcar_d", [1, 1, 1, 0, 0, 0])]
for h in HEROES:
    CARS.append((h["car"], h["car_model"], [1, 1, 1, 1, 0, 0]))
t = table("Car", ["ID", "Model", "Form", "SoldierX", "SoldierY", "SoldierZ", "DropHeight",
                  "DropHeight_Moto", "InitialX", "Heropos"])
for (cid, model, form) in CARS:
    row(t, ID=cid, Model=model, Form=lst(form), SoldierX=lst(["-1.2", "0", "1.2"] * 2),
        SoldierY=lst(["1.1"] * 6), SoldierZ=lst(["1", "1", "1", "-1", "-1", "-1"]),
        DropHeight=0.8, DropHeight_Moto=0.3, InitialX=0.5 if cid >= 20002 else 0.0,
        Heropos=lst([0.0, 1.6, -2.2]))

# ----------------------------------------------------------------------------------------------
# Battle power
# ----------------------------------------------------------------------------------------------
t = table("BattleForce", ["ID", "Soldier1", "Soldier2", "Soldier3", "Soldier4", "Hero1", "Hero2",
                          "Hero3", "Hero4", "HeroStar"])
for lv in range(1, HERO_MAX_LEVEL + 1):
    sol = [int(round(100 * QUALITY_FACTOR[q] * MERGE_WORTH ** (min(lv, SOLDIER_MAX_LEVEL) - 1)))
           for q in (1, 2, 3, 4)]
    her = [int(round(400 * HERO_QUALITY_FACTOR[q] * (HERO_LEVEL_GROWTH ** 2) ** (lv - 1)))
           for q in (1, 2, 3, 4)]
    star = lv - 1
    hs = 1.0
    if 1 <= star <= HERO_MAX_STAR:
        r = STAR_RATES[star]
        hs = round((1 + r[0]) * (1 + r[1]), 3)
    row(t, ID=lv, Soldier1=sol[0], Soldier2=sol[1], Soldier3=sol[2], Soldier4=sol[3],
        Hero1=her[0], Hero2=her[1], Hero3=her[2], Hero4=her[3], HeroStar=hs)

# ----------------------------------------------------------------------------------------------
# Stages and enemy convoys
# ----------------------------------------------------------------------------------------------


def stage_type(s):
    """Special reward kind of a stage: cash every fifth stage, boxes at 3 and 8 of every ten."""
    if s % 5 == 0:
        return 1
    return {1: 0, 2: 2, 3: 5, 4: 3, 6: 3, 7: 4, 8: 6, 9: 2}[s % 10] if s > 1 else 0


def cash_stage_gold(s):
    return CASH_STAGE_BASE + CASH_STAGE_ADD * s


def enemy_strength(s):
    return STAGE1_STRENGTH if s == 1 else STAGE2_STRENGTH * ENEMY_GROWTH ** (s - 2)


def area_weight(s):
    """How many single hits an attack of the soldier is worth in battle, counted by
    AREA_HIT_SHARE: every target it hits, with the damage its burn or poison adds."""
    row = SKILLS[s["attack"]]
    per_hit = 1.0
    for (bid, _, btype, _, carom, out, *_rest) in BUFFS:
        if bid == row["Buffs"] and btype == DOT:
            per_hit += carom * out
    return 1.0 + AREA_HIT_SHARE * (row["TargetCount"] * per_hit - 1.0)


def squad_strength(sid, level):
    s = SOLDIER_BY_ID[sid]
    return soldier_strength(s) * area_weight(s) * MERGE_WORTH ** (level - 1)


class Lcg:
    """Small deterministic random source so that the tables come out the same every run."""

    def __init__(self, seed):
        self.v = seed & 0x7FFFFFFF

    def next(self, n):
        self.v = (self.v * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.v >> 8) % n


def build_stage(s):
    rnd = Lcg(s * 7919 + 17)
    total = enemy_strength(s)
    pool = [x["id"] for x in SOLDIERS if x["unlock"] < s]
    # the newest soldiers show up more often
    weighted = []
    for sid in pool:
        weighted += [sid] * (1 + (SOLDIER_BY_ID[sid]["unlock"] * 3) // max(1, s))
    boss = None
    want = total * 0.35
    fitting = [h for h in HEROES if hero_strength(h) <= want]
    if s >= 15 and s % 5 == 0 and fitting:
        h = fitting[(s // 5) % len(fitting)]
        level, star = 1, 0
        while level < HERO_MAX_LEVEL and hero_strength(h, level + 1, star) <= want:
            level += 1
            star = min(HERO_MAX_STAR, (level - 1) // 6)
        boss = (h["id"], level, star)
        total -= hero_strength(h, level, star)
    cap = min(SQUADS_START + (s - 1) // SQUADS_EVERY, 14)
    # level at which the squads fit in the cap
    top = 1
    while top < SOLDIER_MAX_LEVEL and total / (MERGE_WORTH ** (top - 1)) > cap:
        top += 1
    squads = []
    left = total
    while len(squads) < cap:
        sid = weighted[rnd.next(len(weighted))]
        lv = top
        while lv > 1 and squad_strength(sid, lv) > left * 1.25:
            lv -= 1
        if squads and squad_strength(sid, lv) > left * 1.6:
            break
        squads.append((sid, lv))
        left -= squad_strength(sid, lv)
    if not squads:
        squads.append((pool[0], 1))
    return squads, boss


STAGES = []
MOTORCADES = []
for s in range(1, STAGE_COUNT + 1):
    squads, boss = build_stage(s)
    level_add = min(lv for _, lv in squads) - 1
    per = 4 if len(squads) > 8 else 3
    convoys = max(1, min(6, math.ceil(len(squads) / per)))
    if boss and convoys < 2:
        convoys = 2
    groups = [[] for _ in range(convoys)]
    for i, sq in enumerate(squads):
        groups[i % convoys].append(sq)
    team = []
    for c, g in enumerate(groups):
        mid = s * 10 + c
        grids = []
        for gi in range(6):
            if gi < len(g):
                grids.append("%d;%d" % (g[gi][0], g[gi][1] - level_add))
            else:
                grids.append("0;0")
        hero, hlv, hstar, car = 0, 1, 0, 20001
        if boss and c == convoys - 1:
            hero, hlv, hstar = boss
            car = HERO_BY_ID[hero]["car"]
        MOTORCADES.append(dict(ID=mid, star=hstar, Level=hlv, Hero=hero, car=car,
                               Enemy="|".join(grids)))
        team.append(mid)
    typ = stage_type(s)
    STAGES.append(dict(
        ID=s, Type=typ, Gold=cash_stage_gold(s) if typ == 1 else 0,
        Special_Award=(20 + s // 2) if typ == 2 else 0,
        Prestige_Award=(40 + 2 * s) if typ == 3 else 0,
        Exp_Award=(150 + 25 * s) if typ == 4 else 0,
        Solider_Award=1 if typ == 5 else 0, Hero_Award=1 if typ == 6 else 0,
        Award_Icon={0: "", 1: "ItemIcon_Money", 2: "ItemIcon_Gems", 3: "ItemIcon_BattlePass",
                    4: "ItemIcon_Exp", 5: "ItemNormalBox", 6: "ItemGoldBox"}[typ],
        Level_Add=level_add, Enemy_Team=lst(team), PlayerExp=10 + 2 * s))

t = table("Motorcade", ["ID", "star", "Level", "Hero", "car", "Enemy"])
for m in MOTORCADES:
    row(t, **m)
t = table("Stage", ["ID", "Type", "Gold", "Special_Award", "Prestige_Award", "Exp_Award",
                    "Solider_Award", "Hero_Award", "Award_Icon", "Level_Add", "Enemy_Team",
                    "PlayerExp"])
for st in STAGES:
    row(t, **st)

# ----------------------------------------------------------------------------------------------
# Tavern pools, draw groups, treasure boxes, cash recruits
# ----------------------------------------------------------------------------------------------
DRAW_GROUPS = []  # (group, card, unlock, level, weight, price)


def group(gid, cards):
    for (card, level, weight, price) in cards:
        unlock = SOLDIER_BY_ID[card]["unlock"] if card in SOLDIER_BY_ID else 0
        DRAW_GROUPS.append((gid, card, unlock, level, weight, price))


def soldiers_of(q):
    return [s for s in SOLDIERS if s["q"] == q]


# groups 1 to 4: cash recruits by quality (the recruit row sets the level)
for q in (1, 2, 3, 4):
    group(q, [(s["id"], 1, 100, 0) for s in soldiers_of(q)])
# groups 11 to 14: tavern soldiers by quality
for q in (1, 2, 3, 4):
    group(10 + q, [(s["id"], 1, 100, 0) for s in soldiers_of(q)])
# groups 21 to 23: tavern and capo-box heroes (21 normal and rare, 22 epic, 23 legendary)
group(21, [(h["id"], 0, 100 if h["q"] == 1 else 60, 0) for h in HEROES if h["q"] <= 2])
group(22, [(h["id"], 0, 100, 0) for h in HEROES if h["q"] == 3])
group(23, [(h["id"], 0, 100, 0) for h in HEROES if h["q"] == 4])
# groups 31 to 33: troop-box soldiers at level 2
group(31, [(s["id"], 2, 100, 0) for s in SOLDIERS if s["q"] <= 2])
group(32, [(s["id"], 2, 100, 0) for s in soldiers_of(3)])
group(33, [(s["id"], 2, 100, 0) for s in soldiers_of(4)])
# groups 51 to 56: lucky picks of the recruit rows 0 to 5 (gem prices)
for n in range(0, 6):
    level = 1 + n
    unlock_stage = 0 if n == 0 else SECTION_UNLOCK[n - 1]
    cards = [s for s in SOLDIERS if s["unlock"] <= max(unlock_stage, 2)]
    group(51 + n, [(s["id"], level, 40 + 20 * s["q"], 40 + 30 * n + 20 * s["q"]) for s in cards])

t = table("DrawGroup", ["ID", "GroupID", "CardID", "UnlockStage", "Level", "Weight", "Price"])
for i, (gid, card, unlock, level, weight, price) in enumerate(DRAW_GROUPS, start=1):
    row(t, ID=i, GroupID=gid, CardID=card, UnlockStage=unlock, Level=level, Weight=weight,
        Price=price)
GROUP_IDS = {g[0] for g in DRAW_GROUPS}

DRAW_POOLS = [
    # pool, group, weight, type (1 soldier, 2 hero), rarity bucket
    (101, 11, 45, 1, 0), (101, 12, 32, 1, 1), (101, 13, 17, 1, 2), (101, 14, 6, 1, 3),
    (101, 21, 70, 2, 1), (101, 22, 24, 2, 2), (101, 23, 6, 2, 3),
    (102, 11, 60, 1, 0), (102, 12, 28, 1, 1), (102, 13, 10, 1, 2), (102, 14, 2, 1, 3),
    (103, 31, 70, 1, 1), (103, 32, 24, 1, 2), (103, 33, 6, 1, 3),
    (104, 21, 70, 2, 1), (104, 22, 24, 2, 2), (104, 23, 6, 2, 3),
]
t = table("DrawPool", ["ID", "PoolID", "GroupID", "Weight", "Type", "Rarity"])
for i, (pool, gid, w, typ, rar) in enumerate(DRAW_POOLS, start=1):
    row(t, ID=i, PoolID=pool, GroupID=gid, Weight=w, Type=typ, Rarity=rar)

t = table("Pool", ["ID", "PoolID", "CurrencyType", "SingleDrawPrice", "TenConsecutiveDrawsPrice",
                   "GuaranteeTimes", "GuaranteeCard"])
row(t, ID=1, PoolID=101, CurrencyType=GEMS, SingleDrawPrice=250, TenConsecutiveDrawsPrice=2250,
    GuaranteeTimes=60, GuaranteeCard=23)
row(t, ID=2, PoolID=102, CurrencyType=CASH, SingleDrawPrice=6000, TenConsecutiveDrawsPrice=54000,
    GuaranteeTimes=100, GuaranteeCard=14)

t = table("SoldierDraw", ["ID", "UlockStage", "SoldierLevel", "Price", "PriceCard", "Weight",
                          "LuckyPointOutput", "LuckyPrice", "MaxLuckyPoint"])
row(t, ID=0, UlockStage=0, SoldierLevel=1, Price=0, PriceCard=lst([1, 2, 3, 4]),
    Weight=lst([70, 22, 7, 1]), LuckyPointOutput=0, LuckyPrice=51, MaxLuckyPoint=0)
for n in range(1, 6):
    row(t, ID=n, UlockStage=SECTION_UNLOCK[n - 1], SoldierLevel=1 + n, Price=SECTION_PRICE[n - 1],
        PriceCard=lst([1, 2, 3, 4]),
        Weight=lst([max(10, 60 - 10 * n), 25, 10 + 3 * n, 2 + 2 * n]),
        LuckyPointOutput=10, LuckyPrice=51 + n, MaxLuckyPoint=100)

# ----------------------------------------------------------------------------------------------
# Rewards, store products, shop, daily packs, quests
# ----------------------------------------------------------------------------------------------
AWARDS = {
    30006: {CASH: 4000, GEMS: 20},
    30007: {GEMS: 40, HONOUR: 300},
    30008: {GEMS: 80, RANDOM_SOLDIER_BOX[0]: 1},
    30011: {CASH: 12000, GEMS: 30},
    30012: {GEMS: 60, HONOUR: 600},
    30013: {GEMS: 120, RANDOM_SOLDIER_BOX[1]: 1},
    30021: {CASH: 30000, GEMS: 40},
    30022: {GEMS: 80, HONOUR: 1200},
    30023: {GEMS: 160, RANDOM_SOLDIER_BOX[2]: 1},
}
t = table("Award", ["ID", "Cash", "Gem", "Exp", "item", "random"])
for aid, items in AWARDS.items():
    row(t, ID=aid, Cash=items.get(CASH, 0), Gem=items.get(GEMS, 0), Exp=items.get(HONOUR, 0),
        item=mp(items), random="NULL")

GEM_PACKS = [(2001, 80, 0.99), (2002, 500, 4.99), (2003, 1200, 9.99), (2004, 2500, 19.99),
             (2005, 6500, 49.99), (2006, 14000, 99.99)]
CASH_PACKS = [(3001, 100000, 150), (3002, 500000, 700), (3003, 1500000, 1900)]
NOVICE = (1001, 0.99, {GEMS: 300, CASH: 20000, RANDOM_SOLDIER_BOX[1]: 1})
PASS_PREMIUM = (4001, 9.99, {MEDALS: 200})
DAILY_PACKS = [
    # id, type (1 after an advert, 2 paid), price, items; the pack screen offers no other kind
    (5001, 1, 0.0, {CASH: 2000}),
    (5002, 1, 0.0, {GEMS: 20}),
    (5003, 1, 0.0, {CASH: 6000, HONOUR: 100}),
    (5004, 2, 1.99, {GEMS: 200, RANDOM_SOLDIER_BOX[0]: 1}),
    (5005, 2, 4.99, {GEMS: 500, RANDOM_HERO_BOX: 1}),
]

# store product names are sent to the store as they stand
IAPS = [(NOVICE[0], "Starter Pack", NOVICE[1], NOVICE[2]),
        (PASS_PREMIUM[0], "Premium Pass", PASS_PREMIUM[1], PASS_PREMIUM[2])]
for (pid, gems, price) in GEM_PACKS:
    IAPS.append((pid, "%d Gems" % gems, price, {GEMS: gems}))
for (pid, typ, price, items) in DAILY_PACKS:
    if typ == 2:
        IAPS.append((pid, {5004: "Daily Deal", 5005: "Boss Deal"}[pid], price, items))
t = table("IAP", ["ID", "Name", "USPrice", "HKPrice", "Item"])
for (pid, name, price, items) in IAPS:
    row(t, ID=pid, Name=name, USPrice=price, HKPrice=int(round(price * 7.8)), Item=mp(items))

t = table("Shop", ["ID", "Name", "DiscountDesc", "IsOnline", "EventID", "ItemIcon", "PriceType",
                   "Price", "FirstPurchaseDouble", "LimitedQuantity", "LimitedTime", "Item"])
row(t, ID=NOVICE[0], Name="shop/name/1001", DiscountDesc="-80%", IsOnline=True, EventID=1,
    ItemIcon="shop_novice", PriceType=0, Price=NOVICE[1], FirstPurchaseDouble=False,
    LimitedQuantity=1, LimitedTime=False, Item=mp(NOVICE[2]))
for i, (pid, gems, price) in enumerate(GEM_PACKS):
    row(t, ID=pid, Name=str(gems), DiscountDesc="x2" if i < 6 else "", IsOnline=True, EventID=2,
        ItemIcon="shop_gems_%d" % (i + 1), PriceType=0, Price=price, FirstPurchaseDouble=True,
        LimitedQuantity=0, LimitedTime=False, Item=mp({GEMS: gems}))
for i, (pid, cash, gems) in enumerate(CASH_PACKS):
    row(t, ID=pid, Name=str(cash), DiscountDesc="", IsOnline=True, EventID=3,
        ItemIcon="shop_cash_%d" % (i + 1), PriceType=GEMS, Price=float(gems),
        FirstPurchaseDouble=False, LimitedQuantity=0, LimitedTime=False, Item=mp({CASH: cash}))
SHOP_NAMES = {"shop/name/1001": ("Starter Pack", "新手礼包")}

t = table("DailyApply", ["ID", "Name", "IsOnline", "ItemIcon", "Type", "Price", "Item",
                         "DiscountDesc"])
DAILY_NAMES = {5001: ("Free Supply", "免费补给"), 5002: ("Gem Drop", "钻石空投"),
               5003: ("Cash Drop", "现金空投"), 5004: ("Daily Deal", "每日特惠"),
               5005: ("Boss Deal", "老大特惠")}
for (pid, typ, price, items) in DAILY_PACKS:
    row(t, ID=pid, Name="dailypack/name/%d" % pid, IsOnline=True, ItemIcon="dailypack_%d" % pid,
        Type=typ, Price=price, Item=mp(items), DiscountDesc="100" if typ != 2 else "60")

# daily quests: every kind 1 to 22 has a row; kinds that no game action reports are kept out of
# the draw (FrontQuest) so that a day never holds a quest that cannot be finished
QUEST_TEXT = {
    1: ("({0}/%d)Watch %d videos", "({0}/%d)观看%d次视频"),
    2: ("({0}/%d)Collect %d idle cash", "({0}/%d)领取%d挂机现金"),
    3: ("({0}/%d)Fight %d arena battles", "({0}/%d)进行%d场竞技场战斗"),
    4: ("({0}/%d)Recruit %d times with gems", "({0}/%d)钻石招募%d次"),
    5: ("({0}/%d)Merge soldiers %d times", "({0}/%d)合成士兵%d次"),
    6: ("({0}/%d)Win %d stages", "({0}/%d)通关%d次"),
    7: ("({0}/%d)Win %d arena battles", "({0}/%d)赢得%d场竞技场战斗"),
    8: ("({0}/%d)Open %d troop boxes", "({0}/%d)打开%d个士兵宝箱"),
    9: ("({0}/%d)Open %d capo boxes", "({0}/%d)打开%d个干部宝箱"),
    10: ("({0}/%d)Defeat %d enemies", "({0}/%d)击败%d名敌人"),
    11: ("({0}/%d)Defeat %d elite enemies", "({0}/%d)击败%d名精英敌人"),
    12: ("({0}/%d)Win %d reward stages", "({0}/%d)通关%d个奖励关卡"),
    13: ("({0}/%d)Fight with an epic capo %d times", "({0}/%d)派史诗干部出战%d次"),
    14: ("({0}/%d)Fight with a legendary capo %d times", "({0}/%d)派传说干部出战%d次"),
    15: ("({0}/%d)Recruit %d soldiers with cash", "({0}/%d)现金招募%d名士兵"),
    16: ("({0}/%d)Get %d soldiers", "({0}/%d)获得%d名士兵"),
    17: ("({0}/%d)Get %d rare soldiers", "({0}/%d)获得%d名稀有士兵"),
    18: ("({0}/%d)Get %d epic soldiers", "({0}/%d)获得%d名史诗士兵"),
    19: ("({0}/%d)Get %d legendary soldiers", "({0}/%d)获得%d名传说士兵"),
    20: ("({0}/%d)Level up soldiers %d times", "({0}/%d)升级士兵%d次"),
    21: ("({0}/%d)Raise %d soldiers to level 3", "({0}/%d)将%d名士兵升到3级"),
    22: ("({0}/%d)Raise %d soldiers to level 4", "({0}/%d)将%d名士兵升到4级"),
}
UNREPORTED = {3, 7, 11, 12, 13, 14, 20, 21, 22}
QUESTS = [
    # id, type, list, quest number of the list, unlock stage, target, activeness, reward, jump
    (101, 6, 1, 3, 0, 3, 20, {CASH: 3000}, 1),
    (102, 6, 1, 3, 20, 5, 20, {CASH: 8000}, 1),
    (103, 10, 1, 3, 0, 15, 20, {CASH: 2500}, 1),
    (104, 10, 1, 3, 20, 40, 20, {CASH: 6000}, 1),
    (105, 5, 1, 3, 0, 5, 20, {HONOUR: 100}, 1),
    (106, 5, 1, 3, 20, 12, 20, {HONOUR: 250}, 1),
    (107, 16, 1, 3, 0, 5, 20, {GEMS: 10}, 1),
    (108, 1, 1, 3, 2, 2, 20, {GEMS: 20}, 1),
    (201, 2, 2, 2, 5, 2000, 20, {GEMS: 10}, 1),
    (202, 4, 2, 2, 20, 1, 20, {GEMS: 30}, 2),
    (203, 15, 2, 2, 20, 3, 20, {HONOUR: 150}, 2),
    (204, 8, 2, 2, 3, 1, 20, {CASH: 4000}, 1),
    (205, 9, 2, 2, 8, 1, 20, {GEMS: 20}, 1),
    (206, 17, 2, 2, 20, 2, 20, {MEDALS: 30}, 2),
    (207, 18, 2, 2, 25, 1, 20, {MEDALS: 50}, 2),
    (208, 19, 2, 2, 40, 1, 20, {GEMS: 50}, 2),
]
for typ in sorted(UNREPORTED):
    QUESTS.append((300 + typ, typ, 3, 1, 0, 3, 20, {CASH: 2000}, 1))
t = table("DailyQuest", ["ID", "Questtype", "Questlist", "Qweight", "QuestNo", "UnlockStage",
                         "QuestTimes", "QuestParameters", "Activeness", "QuestReward",
                         "GuaranteeCard", "InterfaceID", "FrontQuest"])
QUEST_KEYS = {}
for (qid, typ, qlist, qno, unlock, target, act, reward, jump) in QUESTS:
    key = "dailyquest/text/%d" % qid
    en, zh = QUEST_TEXT[typ]
    QUEST_KEYS[key] = (en % (target, target), zh % (target, target))
    row(t, ID=qid, Questtype=typ, Questlist=qlist, Qweight=100, QuestNo=qno, UnlockStage=unlock,
        QuestTimes=target, QuestParameters="NULL", Activeness=act, QuestReward=mp(reward),
        GuaranteeCard=key, InterfaceID=jump, FrontQuest=1 if typ in UNREPORTED else 0)

# ----------------------------------------------------------------------------------------------
# Battle pass
# ----------------------------------------------------------------------------------------------
# Seasons of 42 days back to back, with the same levels and rewards each time. The game clock
# is 32-bit seconds since 1970, so the last season is the one that starts before it runs out.
SEASON_DAYS = 42
FIRST_SEASON = datetime.datetime(2026, 12, 1)
CLOCK_END = datetime.datetime(2038, 1, 19, 3, 14, 7)
SEASONS = []
season_start = FIRST_SEASON
while season_start < CLOCK_END:
    SEASONS.append((len(SEASONS) + 1, season_start.strftime("%Y-%m-%d %H:%M:%S"), SEASON_DAYS))
    season_start += datetime.timedelta(days=SEASON_DAYS)
PASS_LEVELS = 30
t = table("BattlePass", ["ID", "SeasonTitle", "StartTime", "Duration"])
for (sid, start, days) in SEASONS:
    row(t, ID=sid, SeasonTitle="battlepass/season/%d" % sid, StartTime=start, Duration=days)
t = table("BattlePassLevel", ["ID", "Season", "Level", "Exp", "Award1", "Award2", "IsSpecial"])
for (sid, _, _) in SEASONS:
    for lv in range(1, PASS_LEVELS + 1):
        special = lv % 5 == 0
        cycle = lv % 3
        if special:
            free = [RANDOM_SOLDIER_BOX[min(2, lv // 11)], 1, GEMS, 30]
            paid = [RANDOM_HERO_BOX, 1, GEMS, 100] if lv % 15 == 0 else \
                [RANDOM_SOLDIER_BOX[min(2, lv // 11)], 2, GEMS, 60]
        elif cycle == 1:
            free, paid = [CASH, 2000 + 500 * lv], [CASH, 6000 + 1500 * lv]
        elif cycle == 2:
            free, paid = [GEMS, 15], [GEMS, 50]
        else:
            free, paid = [HONOUR, 100 + 10 * lv], [HONOUR, 300 + 30 * lv]
        row(t, ID=sid * 1000 + lv, Season=sid, Level=lv, Exp=100 + 10 * (lv - 1),
            Award1=lst(free), Award2=lst(paid), IsSpecial=special)

# ----------------------------------------------------------------------------------------------
# Player experience and levels, idle rewards, unlocks
# ----------------------------------------------------------------------------------------------
t = table("PlayerExp", ["ID", "SourceType", "Level", "PlayerExp"])
n = 0


def pexp(source, level, values):
    global n
    n += 1
    row(t, ID=n, SourceType=source, Level=level, PlayerExp=lst(values))


pexp(0, 0, [60, 120, 240, 480])
for lv in range(1, SOLDIER_MAX_LEVEL + 1):
    pexp(1, lv, [2 * lv, 4 * lv, 8 * lv, 16 * lv])
for st in range(1, HERO_MAX_STAR + 1):
    pexp(2, st, [80 * st, 120 * st, 200 * st, 320 * st])
for lv in range(2, HERO_MAX_LEVEL + 1):
    pexp(3, lv, [10 + 2 * lv, 15 + 3 * lv, 20 + 4 * lv, 30 + 5 * lv])

PLAYER_LEVELS = 50
t = table("PlayerLevel", ["Level", "RequiredExp", "Reward", "RewardType"])
hero_rewards = {10: 10002, 20: 10301, 30: 10404, 40: 10401, 50: 10403}
for lv in range(1, PLAYER_LEVELS + 1):
    req = 0 if lv == 1 else int(round(60 * (lv - 1) ** 1.7 / 10) * 10)
    if lv in hero_rewards:
        reward, rtype = [HERO_CARD_ITEM[hero_rewards[lv]], 1], 3
    elif lv % 5 == 0 or lv == 2:
        sol = SOLDIERS[(lv // 5) % len(SOLDIERS)] if lv != 2 else SOLDIER_BY_ID[1003]
        reward, rtype = [SOLDIER_CARD_ITEM[sol["id"]], 1], 2
    elif lv % 2 == 0:
        reward, rtype = [GEMS, 20 + 2 * lv], 1
    else:
        reward, rtype = [CASH, 2000 * lv], 1
    row(t, Level=lv, RequiredExp=req, Reward=lst(reward), RewardType=rtype)

t = table("OfflineAward", ["ID", "Stage", "Cash", "Gem"])
bounds = list(range(5, STAGE_COUNT + 1, 5)) + [9999]
for i, b in enumerate(bounds):
    row(t, ID=i, Stage=b, Cash=int(round(500 * 1.25 ** i / 50) * 50), Gem=1 + i // 4)

# function unlocks (the function opens once the stage is above the value): recruits and the bag
# from stage 2 (stage 1 is fought with the starting board), the tavern from stage 21
UNLOCKS = {1: 3, 2: 2, 3: 6, 4: 4, 5: 20, 6: 1, 7: 1, 8: 2, 9: 3, 10: 8}
t = table("UnlockSystem", ["Id", "UnlockLevel"])
for fid, lvl in UNLOCKS.items():
    row(t, Id=fid, UnlockLevel=lvl)

TRUCK_UNLOCK = [1, 3, 8, 15, 25, 40]
t = table("UnlockCar", ["ID", "Level"])
for i, lvl in enumerate(TRUCK_UNLOCK):
    row(t, ID=i + 1, Level=lvl)

t = table("Activities_DrawPool", ["ID", "PoolID", "StartTime", "EndTime", "RewardsTimes",
                                  "BoxReward", "CurrencyType", "SingleDrawPrice",
                                  "TenConsecutiveDrawsPrice", "GuaranteeTimes", "GuaranteeCard",
                                  "DrawBackground", "Description"])
row(t, ID=1, PoolID=101, StartTime=20261201, EndTime=20270112, RewardsTimes=lst([50, 100, 200]),
    BoxReward=lst(["200001:50", "540001:1", "530001:1"]), CurrencyType=GEMS, SingleDrawPrice=250,
    TenConsecutiveDrawsPrice=2250, GuaranteeTimes=60, GuaranteeCard=23,
    DrawBackground="Tavern_CentreBg_YiChui", Description=lst([1, 2]))

t = table("Test", ["ID", "HP", "HasUse", "Name1", "Name2", "Vec1", "Vec2", "Vec4", "Map1", "Map2",
                   "Map4", "Map5", "Map6", "Map8"])
row(t, ID=1, HP=100.5, HasUse=True, Name1="alpha", Name2="with, comma", Vec1=lst([1, 2, 3]),
    Vec2="1.5;2.5", Vec4="a;b;c", Map1="1;10|2;20", Map2="1;0.5|2;1.5", Map4="1;one|2;two",
    Map5="a;1|b;2", Map6="a;0.5|b;1.5", Map8="a;x|b;y")

# ----------------------------------------------------------------------------------------------
# Constants
# ----------------------------------------------------------------------------------------------
CONSTANTS = [
    # id, key name, number, number list, text list
    (0, "None", 0, [], []),
    (1, "Unlock_Car", 0, TRUCK_UNLOCK, []),
    (2, "Skill_Harm", 1, [], []),
    (3, "Skill_BuffType", 1, [], []),
    (4, "Skill_BuffEffect", 3010, [], []),
    (5, "Draw_CardCostInitialize", RECRUIT_START, [], []),
    (6, "Draw_CardCostAdd", RECRUIT_ADD, [], []),
    (7, "Draw_CardCostLimit", RECRUIT_LIMIT, [], []),
    (8, "Skill_ProductCD", 12, [], []),
    (9, "Skill_StoreLimit", 3, [], []),
    (10, "Skill_UseCD", 8, [], []),
    (11, "Soldier_Initialize", 0, [1001, 1002, 1001], []),
    (12, "coin_Intialize", START_CASH, [], []),
    (13, "Skill_Id", 9001, [], []),
    (14, "Skill_Cooldown", 12, [], []),
    (15, "Skill_MaxStore", 3, [], []),
    (16, "Skill_Attack", 95, [], []),
    (17, "Map_Speed_1x", 10, [], []),
    (18, "Map_Speed_2x", 20, [], []),
    (19, "Enemy_Soldier_Gold", KILL_CASH, [], []),
    (20, "Moto_Scale", 1, [], []),
    (21, "Car_Cover_Speed", 6, [], []),
    (22, "Draw_Consumption", 250, [], []),
    (23, "Draw_EXP", 1, [], []),
    (24, "Draw_Progressbar", 0, [], []),
    (25, "Draw_ProgressbarMax", 50, [], []),
    (26, "LuckyPoint_Critical", 0, [1, 2, 3, 5], []),
    (27, "LuckyPoint_CriticalWeight", 0, [70, 20, 8, 2], []),
    (28, "SingleDrawPrice_ResidentPool", 250, [], []),
    (29, "TenConsecutiveDrawsPrice_ResidentPool", 2250, [], []),
    (30, "GuaranteeTimes_ResidentPool", 60, [], []),
    (31, "GuaranteeCard_ResidentPool", 23, [], []),
    (32, "DrawBackground_ResidentPool", 0, [], ["Tavern_CentreBg_YiChui"]),
    (33, "RandomBattleWaitTIme", 0.8, [], []),
    (34, "FirstFreeDrawReward", 10001, [], []),
    (35, "DailyBox30", 0, [], ["30011", "20", "30021", "40"]),
    (36, "DailyBox60", 0, [], ["30012", "20", "30022", "40"]),
    (37, "DailyBox100", 0, [], ["30013", "20", "30023", "40"]),
    (38, "Luckytime_MaxRefreshtimes", 5, [], []),
    (39, "PrestigeMedals_EachTime", 0, [HONOUR, 20], []),
    (40, "PlayerMaxOfflineHour", 8 * 3600, [], []),
    (41, "VIPMaxOfflineHour", 12 * 3600, [], []),
    (42, "NewSoldier_WeightupTimes", 10, [], []),
    (43, "NewSoldier_WeightupRates", 5, [], []),
    (44, "Lucky_Refreshstage", 15, [], []),
    (45, "RewardsTimes", 0, [50, 100, 200, 400, 800], []),
    (46, "BoxReward", 0, [], ["200001:50", "540001:1", "200001:150", "530001:1", "540002:1"]),
    (47, "SOLDIER_BOX_CD", 4 * 3600, [], []),
    (48, "HERO_BOX_CD", 8 * 3600, [], []),
]
t = table("Constant", ["ID", "keyName", "numValue", "strValue", "numValues", "strValues"])
for (cid, key, num, nums, strs) in CONSTANTS:
    row(t, ID=cid, keyName=key, numValue=float(num), strValue="", numValues=lst(nums),
        strValues=lst(strs))

# ----------------------------------------------------------------------------------------------
# Checks and output
# ----------------------------------------------------------------------------------------------


def check():
    errors = []
    skill_ids = set(SKILLS)
    buff_ids = {b[0] for b in BUFFS}
    for sid, d in SKILLS.items():
        for f in ("CastEffect", "CastEffectLefthand", "CastEffectRighthand", "MissileEffect",
                  "ContinuousEffect"):
            if d[f] and d[f] not in EFFECT_IDS:
                errors.append("skill %d: %s %d has no effect row" % (sid, f, d[f]))
        if d["Buffs"] and d["Buffs"] not in buff_ids:
            errors.append("skill %d: buff %d missing" % (sid, d["Buffs"]))
        at = d["ExtValue"].get("attackSkill")
        if at and int(at) not in skill_ids:
            errors.append("skill %d: attackSkill %d missing" % (sid, at))
    for e in EFFECTS:
        if e[3] and e[3] not in EFFECT_IDS:
            errors.append("effect %d: hit effect %d missing" % (e[0], e[3]))
    for b in BUFFS:
        if b[9] and b[9] not in EFFECT_IDS:
            errors.append("buff %d: effect %d missing" % (b[0], b[9]))
    for s in SOLDIERS:
        for sid in s.get("attack_list", [s["attack"]]) + s["active"] + s["passive"]:
            if sid and sid not in skill_ids:
                errors.append("soldier %d: skill %d missing" % (s["id"], sid))
    for h in HEROES:
        ids = h["skills"]
        for sid in [ids["attack"], ids["passive"]] + ids["a"] + ids["b"]:
            if sid not in skill_ids:
                errors.append("hero %d: skill %d missing" % (h["id"], sid))
    for m in MOTORCADES:
        for part in m["Enemy"].split("|"):
            sid, lv = (int(x) for x in part.split(";"))
            if sid and sid not in SOLDIER_BY_ID:
                errors.append("motorcade %d: soldier %d missing" % (m["ID"], sid))
        if m["Hero"] and m["Hero"] not in HERO_BY_ID:
            errors.append("motorcade %d: hero missing" % m["ID"])
    mids = {m["ID"] for m in MOTORCADES}
    for st in STAGES:
        for mid in (int(x) for x in st["Enemy_Team"].split(";")):
            if mid and mid not in mids:
                errors.append("stage %d: convoy %d missing" % (st["ID"], mid))
        # enemy levels stay inside the level rows
        for mid in (int(x) for x in st["Enemy_Team"].split(";")):
            m = next(x for x in MOTORCADES if x["ID"] == mid)
            for part in m["Enemy"].split("|"):
                sid, lv = (int(x) for x in part.split(";"))
                if sid and not 1 <= lv + st["Level_Add"] <= SOLDIER_MAX_LEVEL:
                    errors.append("stage %d: enemy level %d out of range" % (st["ID"], lv))
    for (gid, card, _, _, _, _) in DRAW_GROUPS:
        if card not in SOLDIER_BY_ID and card not in HERO_BY_ID:
            errors.append("draw group %d: card %d missing" % (gid, card))
    for (pool, gid, _, _, _) in DRAW_POOLS:
        if gid not in GROUP_IDS:
            errors.append("draw pool %d: group %d missing" % (pool, gid))
    for _, items in list(AWARDS.items()) + [(0, x[3]) for x in IAPS] + \
            [(0, x[3]) for x in DAILY_PACKS]:
        for iid in items:
            if iid not in ITEM_IDS:
                errors.append("reward item %d missing" % iid)
    for t_name, fields_ in (("BattlePassLevel", ("Award1", "Award2")), ("PlayerLevel", ("Reward",))):
        t_ = TABLES[t_name]
        for r in t_["rows"]:
            d = dict(zip(t_["fields"], r))
            for f in fields_:
                vals = [int(x) for x in d[f].split(";")]
                for iid in vals[0::2]:
                    if iid not in ITEM_IDS:
                        errors.append("%s: item %d missing" % (t_name, iid))
    for (cid, _, _, nums, strs) in CONSTANTS:
        if cid == 46:
            for text_ in strs:
                if int(text_.split(":")[0]) not in ITEM_IDS:
                    errors.append("constant 46: item %s missing" % text_)
        if cid in (35, 36, 37):
            for aid in strs[0::2]:
                if int(aid) not in AWARDS:
                    errors.append("constant %d: award %s missing" % (cid, aid))
    if errors:
        for e in errors:
            print("error:", e, file=sys.stderr)
        raise SystemExit(1)


def write(content_dir):
    out_dir = os.path.join(content_dir, "config")
    os.makedirs(out_dir, exist_ok=True)
    for name, t in TABLES.items():
        path = os.path.join(out_dir, name + ".csv")
        with open(path, "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(t["fields"])
            for r in t["rows"]:
                w.writerow([fmt(v) for v in r])


def report():
    print("tables: %d" % len(TABLES))
    for s in (1, 2, 5, 10, 20, 30, 40, 50, 60, 70, 80):
        squads, boss = build_stage(s)
        power = sum(squad_strength(a, b) for a, b in squads)
        if boss:
            power += hero_strength(HERO_BY_ID[boss[0]], boss[1], boss[2])
        print("stage %2d: target %6.1f built %6.1f squads %2d levels %s boss %s" % (
            s, enemy_strength(s), power, len(squads),
            sorted({lv for _, lv in squads}), boss))


# ----------------------------------------------------------------------------------------------
# Asset catalogue (content/assets.json)
# ----------------------------------------------------------------------------------------------
def ev(name, time):
    return {"name": name, "time": time}


def clip(name, length, loop=False, events=()):
    return {"name": name, "length": length, "loop": loop, "events": list(events)}


ACTION_STATES = ["attack1", "attack2", "skill1", "skill2", "taunt"]


def unit_controller():
    """Bools for the actions (the views set them on and off), a float "run" for the speed."""
    params = [{"name": p, "type": "bool", "default": False}
              for p in ACTION_STATES + ["die", "win"]]
    params.append({"name": "run", "type": "float", "default": 0})
    states = [{"name": n, "clip": n, "speed": 1.0}
              for n in ["idle", "run"] + ACTION_STATES + ["win", "die"]]
    tr = [{"from": "idle", "to": "run", "float": "run", "greater": 0.05},
          {"from": "run", "to": "idle", "float": "run", "less": 0.05}]
    for src in ("idle", "run"):
        for a in ACTION_STATES:
            tr.append({"from": src, "to": a, "bool": a, "value": True})
    for a in ACTION_STATES:
        tr.append({"from": a, "to": "idle", "bool": a, "value": False})
    for src in ["idle", "run"] + ACTION_STATES:
        tr.append({"from": src, "to": "win", "bool": "win", "value": True})
    tr.append({"from": "win", "to": "idle", "bool": "win", "value": False})
    for src in ["idle", "run", "win"] + ACTION_STATES:
        tr.append({"from": src, "to": "die", "bool": "die", "value": True})
    return {"default": "idle", "parameters": params, "states": states, "transitions": tr}


def action_clip(name, length, dmg):
    return clip(name, length, events=[ev("start", 0.0), ev("left", round(dmg * 0.4, 2)),
                                      ev("right", round(dmg * 0.6, 2)),
                                      ev("effect", round(dmg * 0.85, 2)),
                                      ev("keep", round(dmg * 0.95, 2)), ev("damage", dmg),
                                      ev("end", length)])


def unit_model(kind="normal"):
    """Clips of a soldier or hero model. Blinkers end their skill twice (the first end starts the
    blink); dashers end it once before the dash and once after the hit."""
    skill1 = action_clip("skill1", 1.2, 0.5)
    if kind == "blink":
        skill1 = clip("skill1", 1.2, events=[ev("start", 0.0), ev("end", 0.5), ev("end", 1.2)])
    elif kind == "dash":
        skill1 = clip("skill1", 1.4, events=[ev("start", 0.0), ev("end", 0.3), ev("damage", 0.9),
                                             ev("end", 1.4)])
    clips = [clip("idle", 1.0, True), clip("run", 0.6, True), action_clip("attack1", 0.8, 0.35),
             action_clip("attack2", 0.8, 0.35), skill1, action_clip("skill2", 1.2, 0.5),
             clip("taunt", 1.0, events=[ev("start", 0.0), ev("end", 1.0)]),
             clip("win", 1.0, True), clip("die", 1.0, events=[ev("end", 1.0)])]
    return {"clips": clips, "controller": unit_controller()}


def unit_body(model, view, moto=None):
    """Box, view class and anchors of a unit model; `moto` is the vehicle child soldiers ride."""
    fields = {"PosArr": [None, "Gun", "Foot", "Head"], "OriShow": False}
    children = {"Gun": {"position": [0, 1.2, 0.5]}, "Foot": {}, "Head": {"position": [0, 1.8, 0]},
                "People_Shadow": {}}
    if moto is not None:
        fields["Vehecle"] = "Moto"
        children["Moto"] = moto
    model.update({"size": [1, 2, 1], "collider": {"type": "box", "center": [0, 1, 0],
                                                  "size": [1, 2, 1]},
                  "components": [{"class": view, "fields": fields}], "children": children})
    return model


def car_model():
    poses = [clip(p, 1.2, events=[ev("damage", 0.1), ev("effect", 0.15), ev("end", 1.2)])
             for p in ("Pose1Boom", "Pose2Boom", "Pose3Boom")]
    tail = {"active": False, "particles": "effect_cartrail_01"}
    return {"clips": [clip("idle", 1.0, True), clip("run", 0.5, True)] + poses,
            "size": [3, 2.5, 7],
            "collider": {"type": "box", "center": [0, 1.25, 0], "size": [3, 2.5, 7]},
            "components": [{"class": "CarView",
                            "fields": {"shadow": "Shadow", "tails": ["Tail_L", "Tail_R"]}}],
            "children": {"Shadow": {}, "BossPos": {"position": [0, 1.6, -2.2]},
                         "Tail_L": dict({"position": [-0.8, 0.5, -3.5]}, **tail),
                         "Tail_R": dict({"position": [0.8, 0.5, -3.5]}, **tail)}}


def plain_model():
    return {"clips": [clip("idle", 1.0, True)], "components": [{"class": "View"}]}


def moto_model():
    """The blinker's motorbike: jumps when its rider blinks."""
    return {"clips": [clip("idle", 1.0, True),
                      clip("jump", 0.6, events=[ev("start", 0.0), ev("end", 0.6)])],
            "controller": {"default": "idle",
                           "parameters": [{"name": "jump", "type": "bool", "default": False}],
                           "states": [{"name": "idle", "clip": "idle", "speed": 1.0},
                                      {"name": "jump", "clip": "jump", "speed": 1.0}],
                           "transitions": [{"from": "idle", "to": "jump", "bool": "jump",
                                            "value": True},
                                           {"from": "jump", "to": "idle", "bool": "jump",
                                            "value": False}]}}


EXTRA_SOLDIER_KEYS = ["assassins", "cheerleader", "crook", "tanksoldier"]
SPEC_EFFECTS = """effect_addbattle_01 effect_baoxiang_01 effect_baoxiangxing_01 effect_bianfu_jn_feibiao
effect_bianfu_jn_huixue effect_bianfu_jn_shouji effect_bianfu_pg_feibiao effect_bianfu_pg_shouji
effect_buycard_01 effect_buycard_02 effect_buycard_03 effect_bxshou_01 effect_carblast_01
effect_cardextractlucky effect_carsmoke_01 effect_cartrail_01 effect_coin_01 effect_cointrail_01
effect_cointrail_02 effect_common_hit1 effect_common_hit2 effect_daodan_01 effect_daodan_02
effect_doctor_bullet effect_doctor_renew effect_empty effect_feichui_01 effect_feichuishouji_01
effect_feixing_01 effect_handyman_bullet effect_handyman_fire effect_hecheng_01 effect_hecheng_02
effect_hechengarrow_01 effect_hero_upstar_icon effect_hero_upstar_level
effect_hero_upstar_property_dun effect_hero_upstar_property_heart effect_hero_upstar_property_jian
effect_hero_upstar_property_lv effect_hero_upstar_upfightnuber effect_jiaofu_jn_qiangkou
effect_jiaofu_jn_qiangkoubeifen effect_jiaofu_jn_zidan effect_jiaofu_pg_qiangkou
effect_jiaofu_pg_shouji effect_kuangxing_01 effect_lala_pg_buff effect_lala_pg_shouji
effect_lala_pg_xiaoqiu effect_newhero_01 effect_ninjia_attack_01 effect_ninjia_rush_01
effect_ninjia_skill_01 effect_pingzi_01 effect_pingzi_02 effect_pingzi_03 effect_poisongas_bullet
effect_poisongas_fire effect_poisongas_hit effect_poisongas_lose effect_puthere_01
effect_qiangkou_01 effect_qiangshouji_01 effect_shadow_attack effect_shadow_bullet
effect_shadow_flashlight effect_shadow_flashsmoke effect_shengji_01 effect_shengxing_01
effect_shichou_01 effect_shield_bullet effect_shield_fire effect_shield_taunt effect_sniper_bullet
effect_sniper_fire effect_thebeard_aura effect_thebeard_hit1 effect_thebeard_hit2
effect_thebeard_nomalbullet effect_thebeard_nomalfire effect_thebeard_rocketbullet
effect_thebeard_rocketfire effect_vertigo_01 effect_xiaochou_jn_baozha effect_xiaochou_jn_suoding
effect_xiaochou_jn_zhadan effect_xiaochou_pg_qiangkou effect_xiaochou_pg_shouji
effect_xiaochou_pg_zidan effect_xiaochounv_guangquan effect_xiaochounv_pg_shouji
effect_xiaochounv_pg_tieqiu effect_zidan_01 effect_zisekuang_01""".split()
for i in range(1, 6):
    SPEC_EFFECTS += ["effect_foot_bluefive_%d" % i, "effect_foot_yellowfive_%d" % i]
for i in range(1, 5):
    SPEC_EFFECTS += ["effect_foot_bluefour_%d" % i, "effect_foot_yellowfour_%d" % i]

POPUP_PANELS = """UIBuyDiamondTips UIComposeGuide UIGuide UIGuideDragCapo UIGuideScore UIGuideToRate
UIGuideFeedBack UIQuestTips UITopLayer UITavernHero UITavernSoldier UITavernSoldierThree
UITavernSoldierThirty UITavernTenItems UITavernTenBuyTips UITavernGetCardTips UISoldierGet
UISoliderUnlock UILoading UIBuyLoading UICommonTips UIPlayerLevel UIPlayerLevelUp
UIMainQuestLayer UISetting UILanguage UITreasureBox UITreasureOpen UIDailyPack UIFristRecharge
UIHeroSource UIMainHeroInfo UIBattlePass""".split()
COMMON_PANELS = """UIBagLayer UIBattleArrange UIBattleLayer UIBattlePause UIBoxAcquire UIDefeatLayer
UIDrawCard UIDrawCardLucky UIDrawCardSection UIHeadInfo UIHeroInfoLayer UIMainBattlePassEffect
UIMainFunc UIMainHero UIMainMap UIMainMore1 UIMainMore3 UIMainShop UIMainSoldierInfo UIMainTab
UIOfflineLayer UIPayLoading UIPreviewEnemyLayer UITavernLayer UIVictoryLayer
UIWorldMap""".split()

SOUNDS = {"bgm": 120.0, "bgm_battle": 90.0, "bgm_battle_attack": 3.0, "bgm_camp": 90.0,
          "battlePassAppear": 0.8, "battlePassCollectEnd": 0.6, "bomb": 1.5, "button": 0.2,
          "capo_on_car": 0.8, "cashAppear": 0.8, "cashCollectEnd": 0.6, "depart": 2.0,
          "depart2": 2.0, "explore": 1.5, "fight_end_lose": 2.5, "fight_end_win": 2.5,
          "gemAppear": 0.8, "gemCollectEnd": 0.6, "getCard": 1.0, "in_barracks": 0.6,
          "lose": 3.0, "merge": 0.8, "merge2": 0.8, "playerExpAppear": 0.8,
          "playerExpCollectEnd": 0.6, "prestigeAppear": 0.8, "prestigeCollectEnd": 0.6,
          "soldier_on_car": 0.6, "win": 3.0}


# How the window draws the effects: shots fly as balls, markers and auras lie as rings on the
# ground, everything else bursts and fades over its lifetime. First matching name part wins.
EFFECT_COLORS = [
    ("foot_blue", [0.3, 0.6, 1.0]), ("foot_yellow", [1.0, 0.85, 0.2]),
    ("doctor", [0.35, 1.0, 0.45]), ("huixue", [0.35, 1.0, 0.45]), ("_buff", [0.35, 1.0, 0.45]),
    ("addbattle", [0.35, 1.0, 0.45]), ("poisongas", [0.65, 0.95, 0.2]),
    ("shadow", [0.6, 0.3, 0.9]), ("zisekuang", [0.7, 0.3, 1.0]), ("guangquan", [1.0, 0.5, 0.8]),
    ("taunt", [0.45, 0.65, 1.0]), ("aura", [1.0, 0.75, 0.2]), ("vertigo", [1.0, 0.95, 0.4]),
    ("cartrail", [0.75, 0.75, 0.75, 0.7]), ("carsmoke", [0.55, 0.55, 0.55, 0.8]),
    ("feibiao", [0.8, 0.8, 0.85]), ("tieqiu", [0.6, 0.6, 0.65]), ("feichui", [0.6, 0.6, 0.65]),
    ("xiaoqiu", [1.0, 0.5, 0.8]), ("zhadan", [0.3, 0.3, 0.3]),
    ("hecheng", [1.0, 0.95, 0.7]), ("coin", [1.0, 0.8, 0.1]), ("upstar", [1.0, 0.85, 0.3]),
    ("qiangkou", [1.0, 0.95, 0.6]), ("fire", [1.0, 0.9, 0.5]), ("bullet", [1.0, 0.9, 0.3]),
    ("zidan", [1.0, 0.9, 0.3]), ("hit", [1.0, 0.55, 0.15]), ("shouji", [1.0, 0.55, 0.15]),
    ("baozha", [1.0, 0.4, 0.1]), ("blast", [1.0, 0.4, 0.1]), ("daodan", [1.0, 0.45, 0.1]),
    ("pingzi", [1.0, 0.45, 0.1]),
]
EFFECT_RADII = [("carblast", 3.0), ("baozha", 2.0), ("daodan_02", 2.0), ("pingzi_02", 1.6),
                ("pingzi_03", 1.6), ("rocketbullet", 0.35), ("daodan", 0.35), ("foot_", 0.8),
                ("cartrail", 0.4), ("sniper_bullet", 0.14)]


def effect_entry(name):
    looping = any(k in name for k in ("foot_", "aura", "guangquan", "_buff", "vertigo", "taunt",
                                      "zisekuang", "addbattle", "cartrail", "kuangxing"))
    if any(k in name for k in ("bullet", "zidan", "feibiao", "xiaoqiu", "tieqiu", "daodan_01",
                               "pingzi_01", "feichui_01", "zhadan")):
        life, shape, radius = 3.0, "ball", 0.2
    elif any(k in name for k in ("qiangkou", "fire", "muzzle")):
        life, shape, radius = 0.4, "burst", 0.45
    elif any(k in name for k in ("hit", "shouji", "baozha", "carblast", "daodan_02", "pingzi_02")):
        life, shape, radius = 1.0, "burst", 0.8
    else:
        life, shape, radius = 1.5, "burst", 1.0
    if looping and "cartrail" not in name:
        shape, radius = "ring", 0.9
    radius = next((r for k, r in EFFECT_RADII if k in name), radius)
    color = next((c for k, c in EFFECT_COLORS if k in name), [1.0, 0.85, 0.35])
    return {"lifetime": life, "loop": looping, "shape": shape, "color": color, "radius": radius,
            "components": [{"class": "EffectView"}]}


# How the window draws the units: soldiers are capsules in their kind's colour with a short kind
# label (enemies all in red), heroes are gold balls with their name (enemy heroes purple), cars
# are boxes. The board shows a soldier's level next to its label.
SOLDIER_LOOKS = {
    "warrior": ("BRW", [0.3, 0.55, 0.95]), "gunslinger": ("GUN", [0.2, 0.75, 0.85]),
    "shield": ("SHD", [0.5, 0.55, 0.65]), "grenade": ("GRN", [0.35, 0.7, 0.3]),
    "sniper": ("SNP", [0.55, 0.4, 0.85]), "doctor": ("DOC", [0.95, 0.95, 0.95]),
    "petrolbomb": ("FIRE", [1.0, 0.55, 0.15]), "poisongas": ("GAS", [0.6, 0.85, 0.25]),
    "handyman": ("MG", [0.65, 0.45, 0.25]), "shadow": ("SHW", [0.18, 0.18, 0.3]),
    "elitesniper": ("ESN", [0.75, 0.6, 0.95]), "assassins": ("ASN", [0.3, 0.3, 0.45]),
    "cheerleader": ("CHR", [1.0, 0.55, 0.8]), "crook": ("CRK", [0.55, 0.65, 0.35]),
    "tanksoldier": ("TNK", [0.35, 0.45, 0.35]),
}
ENEMY_COLOR = [0.8, 0.16, 0.14]
HERO_COLOR = [1.0, 0.78, 0.2]
ENEMY_HERO_COLOR = [0.55, 0.12, 0.4]
CAR_COLORS = {"basetruckcar": [0.3, 0.42, 0.58], "basetruckcar_d": [0.45, 0.2, 0.17]}
HERO_CAR_COLOR = [0.72, 0.6, 0.3]


def look(model, shape, color, label=None):
    model.update({"shape": shape, "color": color})
    if label:
        model["label"] = label
    return model


def hero_label(h):
    return h["en"][4:] if h["en"].startswith("The ") else h["en"]


def build_assets():
    models = {}
    moto = {"active": False, "position": [0, 0, 0]}
    for s in SOLDIERS:
        label, color = SOLDIER_LOOKS[s["key"]]
        if s["key"] == "shadow":
            for side in ("player_", "enemy_"):
                models[side + s["key"]] = look(
                    unit_body(unit_model("blink"), "NinjaView", dict(moto, animator="ninja_moto")),
                    "capsule", color if side == "player_" else ENEMY_COLOR, label)
        else:
            models["player_" + s["key"]] = look(unit_body(unit_model(), "PlayerView", moto),
                                                "capsule", color, label)
            models["enemy_" + s["key"]] = look(unit_body(unit_model(), "EnemyView", moto),
                                               "capsule", ENEMY_COLOR, label)
    for key in EXTRA_SOLDIER_KEYS:
        label, color = SOLDIER_LOOKS[key]
        models["player_" + key] = look(unit_body(unit_model(), "PlayerView", moto), "capsule",
                                       color, label)
        models["enemy_" + key] = look(unit_body(unit_model(), "EnemyView", moto), "capsule",
                                      ENEMY_COLOR, label)
    for h in HEROES:
        kind = {"ibuki": "blink", "wildcat": "dash"}.get(h["key"], "normal")
        view = {"blink": "NinjaView", "dash": "NinjaHeroView"}.get(kind)
        if h["key"] == "thebeard":
            view = "TheBeardView"
        name = hero_label(h)
        models[h["key"] + "_hero"] = look(unit_body(unit_model(kind), view or "PlayerView"),
                                          "sphere", HERO_COLOR, name)
        models[h["key"] + "_enemy"] = look(unit_body(unit_model(kind), view or "EnemyView"),
                                           "sphere", ENEMY_HERO_COLOR, name)
        models[h["key"]] = look(unit_body(unit_model(kind), "PlayerView"), "sphere", HERO_COLOR,
                                name)  # hero show model
    for (_, model, _) in CARS:
        models[model] = look(car_model(), "box", CAR_COLORS.get(model, HERO_CAR_COLOR))
    models["NinjaToken"] = plain_model()
    models["ninja_moto"] = moto_model()
    # object templates without animation: the battle host, the locked-truck plate, the merge frame
    prefabs = {"GameManager": {"components": [{"class": "GameManager"}, {"class": "PoolManager"},
                                              {"class": "StageManager"}]},
               "LockPlane": {}, "Merge_Kuang": {}}

    effects = {}
    for name in SPEC_EFFECTS:
        effects[name] = effect_entry(name)
    for (_, path, _, _, _, _) in EFFECTS:
        effects.setdefault(path, effect_entry(path))

    panels = {}
    for p in COMMON_PANELS:
        panels[p] = {"layer": "common"}
    for p in POPUP_PANELS:
        panels[p] = {"layer": "popup"}

    atlases = {"ShopAtlas": {}, "SpriteAtlas": {}, "soldier_atlas": {}, "soldier_big_atlas": {},
               "hero_skill": {}, "uiitemicon": {}}
    sprites = {}

    def sprite(name, w, h, atlas):
        sprites.setdefault(name, {"width": w, "height": h, "atlas": atlas})

    for s in SOLDIERS:
        sprite("soldier_head%d" % s["id"], 128, 128, "soldier_atlas")
        sprite("long_soldier_head%d" % s["id"], 256, 384, "soldier_big_atlas")
    for h in HEROES:
        sprite("hero_head%d" % h["id"], 128, 128, "soldier_atlas")
        sprite("long_hero_head%d" % h["id"], 256, 384, "soldier_big_atlas")
    for d in SKILLS.values():
        sprite(d["Icon"], 96, 96, "hero_skill")
    item_icons = {i[2] for i in ITEMS} | {"ItemIcon_Money", "ItemIcon_Gems", "ItemIcon_Exp",
                                          "ItemIcon_BattlePass", "ItemNormalBox", "ItemGoldBox",
                                          "ItemIcon_Gems_Few", "ItemIcon_Money_Few",
                                          "IconGoldBox", "IconNormalBox", "ItemIcon_TroopBox"}
    for icon in sorted(item_icons):
        sprite(icon, 96, 96, "ShopAtlas")
        sprite("long_" + icon, 256, 256, "ShopAtlas")
    for name in ["close_blue", "close_purple", "close_gold", "open_blue", "open_purple",
                 "open_gold", "act_red", "act_blue", "shop_novice"]:
        sprite(name, 160, 160, "ShopAtlas")
    for i in range(1, 7):
        sprite("shop_gems_%d" % i, 160, 160, "ShopAtlas")
    for i in range(1, 4):
        sprite("shop_cash_%d" % i, 160, 160, "ShopAtlas")
    for (pid, _, _, _) in DAILY_PACKS:
        sprite("dailypack_%d" % pid, 160, 160, "ShopAtlas")
    for i in range(0, 6):
        sprite("ImgCardBack%d" % i, 300, 420, "SpriteAtlas")
    # The card bag's quality frames, common to legendary.
    for q in range(1, 5):
        sprite("card_frame%d" % q, 200, 240, "SpriteAtlas")

    textures = {"Tavern_CentreBg_YiChui": {"width": 1080, "height": 1080},
                "Bg_Map": {"width": 1080, "height": 1920}}
    sounds = {name: {"duration": d} for name, d in SOUNDS.items()}
    return {"models": models, "effects": effects, "panels": panels, "prefabs": prefabs,
            "sprites": sprites,
            "atlases": atlases, "textures": textures, "sounds": sounds}


def write_assets(content_dir):
    path = os.path.join(content_dir, "assets.json")
    write_sections(path, build_assets())


def write_sections(path, data):
    """JSON with one section per block and one entry per line, so that diffs stay readable."""
    out = ["{"]
    sections = list(data.items())
    for si, (section, entries) in enumerate(sections):
        out.append("  %s: {" % json.dumps(section))
        items = list(entries.items())
        for i, (name, value) in enumerate(items):
            comma = "," if i + 1 < len(items) else ""
            out.append("    %s: %s%s" % (json.dumps(name, ensure_ascii=False),
                                       json.dumps(value, ensure_ascii=False,
                                                  separators=(",", ":")), comma))
        out.append("  }" + ("," if si + 1 < len(sections) else ""))
    out.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


# ----------------------------------------------------------------------------------------------
# Texts (content/i18n/English.json and Chinese.json)
# ----------------------------------------------------------------------------------------------
UI_TEXTS = {
    "Quality/Common": ("Common", "普通"),
    "Quality/Rare": ("Rare", "稀有"),
    "Quality/Epic": ("Epic", "史诗"),
    "Quality/Legendary": ("Legendary", "传说"),
    "Time/DaysHours": ("{0}d {1}h", "{0}天{1}小时"),
    "Time/DaysHoursMins": ("{0}d {1}h {2}m", "{0}天{1}小时{2}分"),
    "Tip": ("Tip", "提示"),
    "Tip/NeedExp": ("{0} more experience to the next level", "距离下一级还需{0}经验"),
    "UIBagLayer/Heroes": ("Capos", "干部"),
    "UIBagLayer/MergeAll": ("Merge all", "一键合成"),
    "UIBagLayer/RecallAll": ("Recall all", "一键召回"),
    "UIBagLayer/SortLevel": ("Level", "等级"),
    "UIBagLayer/SortQuality": ("Quality", "品质"),
    "UIBagLayer/Soldiers": ("Soldiers", "士兵"),
    "UIBattle/Auto": ("Auto", "自动"),
    "UIBattle/Level": ("Level", "关卡"),
    "UIBattle/Pause": ("II", "II"),
    "UIBattle/Watch": ("Enemy", "敌军"),
    "UIBattleArrange/Back": ("Back", "返回"),
    "UIBattleArrange/Bag": ("Bag", "背包"),
    "UIBattleArrange/Buy": ("Recruit", "招募"),
    "UIBattleArrange/Cards": ("Cards", "卡牌"),
    "UIBattleArrange/Fight": ("Fight", "战斗"),
    "UIBattleArrange/Hero": ("+Capo", "+干部"),
    "UIBattleArrange/Level": ("Level", "关卡"),
    "UIBattlePause/Continue": ("Continue", "继续"),
    "UIBattlePause/Home": ("Leave battle", "离开战斗"),
    "UIDailyPack/Claimed": ("Claimed", "已领取"),
    "UIDailyPack/RemainTime": ("Refreshes in {0}h {1}m", "{0}小时{1}分后刷新"),
    "UIDefeatLayer/Title": ("Defeat", "失败"),
    "UIDrawCardLucky/Purchase": ("Buy another card?", "再买一张？"),
    "UIDrawCardLucky/Select": ("Pick a card for free", "免费选择一张卡"),
    "UIFristRecharge/GoToShop": ("Go to shop", "前往商店"),
    "UIFristRecharge/Tips": ("Make any purchase in the shop and The Beard joins your crew.",
                             "在商店完成任意一次购买，大胡子就会加入你的队伍。"),
    "UIFristRecharge/Title": ("First Purchase Gift", "首充礼包"),
    "UIFristRecharge/Type": ("Legendary Capo", "传说干部"),
    "UIGuide/Bomb": ("Click here to launch missile", "点击这里发射导弹"),
    "UIGuide/BuySoldier": ("Click to get more soldiers", "点击获得更多士兵"),
    "UILoading/Complete": ("Loading complete", "加载完成"),
    "UILoading/Loading": ("Loading... ", "加载中..."),
    "UIMainHeroInfo/Max": ("MAX", "已满级"),
    "UIMainQuestLayer/Claim": ("Claim", "领取"),
    "UIMainQuestLayer/Completed": ("Completed", "已完成"),
    "UIMainQuestLayer/Go": ("Go", "前往"),
    "UIMainQuestLayer/Refreshtime": ("New quests every day", "每日刷新任务"),
    "UIMainQuestLayer/Title": ("Daily Quests", "每日任务"),
    "UIMainShop/Extra": ("Extra", "额外赠送"),
    "UIMainShop/LifetimePurchaseLimit": ("Once only", "限购1次"),
    "UIMainShop/ShopBuyTips/txt_tips/Cash": ("Cash", "现金"),
    "UIMainShop/ShopBuyTips/txt_tips/Gems": ("Gems", "钻石"),
    "UIMainShop/ShopBuyTips/txt_tips/Inquiry": ("Spend {0} {1} on {2} {3}?",
                                                "花费{0}{1}购买{2}{3}？"),
    "UIMainShop/ShopBuyTips/txt_tips/SVBundles": ("Special Bundles", "超值礼包"),
    "UIMainShop/ShopBuyTips/txt_tips/purchasesuccess": ("You bought {0} {1}.", "成功购买{0}{1}。"),
    "UIMainShop/Value": ("Value", "超值"),
    "UIMainSoldierInfo/Basic": ("Basic", "基础属性"),
    "UIMainSoldierInfo/Melee": ("Melee", "近战"),
    "UIMainSoldierInfo/Ranged": ("Ranged", "远程"),
    "UIMainSoldierInfo/Rounded": ("Area", "范围"),
    "UIMainSoldierInfo/SingleTarget": ("Single target", "单体"),
    "UIMainSoldierInfo/Skill": ("Skill", "技能"),
    "UIOfflineLayer/Coming": ("Coming soon", "敬请期待"),
    "UIOfflineLayer/Max": ("Max", "最高"),
    "UIPlayerLevel/LevelTips": ("{0} more experience to the next level", "距离下一级还需{0}经验"),
    "UISetting/Off": ("Off", "关"),
    "UISetting/On": ("On", "开"),
    "UITavern/CashSupply": ("Cash Supply", "现金补给"),
    "UITavern/Confirm": ("Confirm", "确定"),
    "UITavern/Purchase": ("Purchase", "购买"),
    "UITavern/Purchase1Tips": ("A capo within {0} draws", "{0}次内必得干部"),
    "UITavern/Purchaseconfirm": ("Spend {0} gems to recruit?", "花费{0}钻石招募？"),
    "UITavern/Purchaseconfirmcash": ("Spend {0} cash to recruit {1} soldiers?",
                                     "花费{0}现金招募{1}名士兵？"),
    "UITavernHero/NewHero": ("New capo!", "新干部！"),
    "UIVictoryLayer/Title": ("Victory", "胜利"),
    "UiBattlePass/AlreadyGet": ("Reward already claimed", "奖励已领取"),
    "UiBattlePass/BattlePassValidity": ("Battle Pass validity: {0}", "通行证有效期：{0}"),
    "UiBattlePass/EndTime": ("Ends in: {0}", "剩余时间：{0}"),
    "UiBattlePass/Free": ("Free", "免费"),
    "UiBattlePass/Max": ("MAX", "已满级"),
    "UiBattlePass/SeasonEnded": ("Season ended", "赛季已结束"),
    "UiBattlePass/SeasonNum": ("Season {0}", "第{0}赛季"),
    "UiBattlePass/Tip1": ("Reach this level first", "请先达到该等级"),
    "UiBattlePass/Tip2": ("Unlock the premium pass first", "请先解锁高级通行证"),
    "UiBattlePass/UnlockSeasonRewards": ("Unlock the premium rewards of season {0}",
                                         "解锁第{0}赛季的高级奖励"),
    "EntityData_SkillTips/CoolDown": ("Cooldown", "冷却"),
    "EntityData_SkillTips/AtkSpeed": ("Attack speed", "攻击速度"),
    "EntityData_SkillTips/Harm": ("Damage", "伤害"),
    "EntityData_SkillTips/Hit": ("Targets", "目标数"),
    "EntityData_SkillTips/Defence": ("Defence", "防御"),
    "UIMainHeroInfo/Attack": ("Attack", "普攻"),
    "UIMainHeroInfo/Active": ("Active", "主动"),
    "UIMainHeroInfo/Passive": ("Passive", "被动"),
    "UIMainHeroInfo/Missile": ("Missile", "飞弹"),
    "UIMainHeroInfo/AOE": ("Area", "范围"),
    "UIMainHeroInfo/PosMissile": ("Bombard", "轰炸"),
    "UIMainHeroInfo/SprintSlash": ("Dash", "冲锋"),
    "UIMainHeroInfo/Blink": ("Blink", "闪现"),
    "UIMainHeroInfo/Morph": ("Morph", "变身"),
}

SOLDIER_DESC = {
    1001: ("A street brawler who runs at the nearest enemy.", "冲向最近敌人的街头打手。"),
    1002: ("Shoots from the truck at the nearest enemy.", "在卡车上射击最近的敌人。"),
    1003: ("Tough and slow; takes less damage.", "皮糙肉厚，受到的伤害更少。"),
    1004: ("Throws grenades into the enemy crowd.", "向敌群投掷手雷。"),
    1005: ("Picks off the weakest enemy from afar.", "远距离狙杀最虚弱的敌人。"),
    1006: ("Keeps the crew alive by healing the most wounded.", "治疗伤势最重的队友。"),
    1007: ("Sets enemies on fire.", "让敌人燃烧起来。"),
    1008: ("Poisons groups of enemies.", "让成群的敌人中毒。"),
    1010: ("Fires fast bursts at the nearest enemy.", "向最近的敌人快速扫射。"),
    1011: ("Blinks onto an enemy truck and cuts from there.", "闪现到敌方卡车上近身斩杀。"),
    1016: ("Deadly critical shots at the weakest enemy.", "对最虚弱的敌人打出致命暴击。"),
}
HERO_DESC = {
    10001: ("The old boss: bursts of fire and a stunning offer.", "老牌大佬：扫射与令人眩晕的提议。"),
    10002: ("A joker with bombs and a party for his crew.", "带着炸弹的小丑，还能鼓舞队友。"),
    10301: ("Pounces through the enemy lines.", "扑穿敌人的防线。"),
    10404: ("A ninja who blinks onto enemy trucks.", "能闪现到敌方卡车上的忍者。"),
    10401: ("Turns into a storm of dark orbs.", "化身暗影球风暴。"),
    10403: ("Rockets, cannon fire and scorched earth.", "火箭、加农炮与焦土。"),
}


def build_texts():
    en, zh = {}, {}

    def put(key, e, z):
        en[key] = e
        zh[key] = z

    for key, (e, z) in UI_TEXTS.items():
        put(key, e, z)
    for s in SOLDIERS:
        put("soldier/name/%d" % s["id"], s["en"], s["zh"])
        put("soldier/desc/%d" % s["id"], *SOLDIER_DESC[s["id"]])
    for h in HEROES:
        put("hero/name/%d" % h["id"], h["en"], h["zh"])
        put("hero/desc/%d" % h["id"], *HERO_DESC[h["id"]])
    for sid, d in SKILLS.items():
        e, z, ed, zd = SKILL_NAME_KEYS[sid]
        put(d["NameId"], e, z)
        put(d["Desc"], ed, zd)
    item_desc = {
        1: ("Pays for soldiers, recruits and quick box openings.", "用于招募士兵和快速开箱。"),
        2: ("Precious gems for the tavern, the shop and instant openings.", "用于酒馆、商店和立即开启的珍贵钻石。"),
        3: ("Adds this capo to your crew; a copy you own becomes fragments.",
            "获得该干部；已拥有时转化为碎片。"),
        4: ("Trains your capos to higher levels.", "用于提升干部等级。"),
        5: ("Adds this soldier to your barracks.", "将该士兵加入兵营。"),
        7: ("Raises your battle pass level.", "提升通行证等级。"),
        8: ("Gives a random capo.", "随机获得一名干部。"),
        9: ("Gives a few random soldiers of this level.", "随机获得数名该等级的士兵。"),
    }
    for (iid, name, _, _, typ, _, e, z) in ITEMS:
        put(name, e, z)
        put("item/desc/%d" % iid, *item_desc[typ])
    put("soldier/source/start", "In your crew from the start", "初始拥有")
    put("soldier/source/stage", "Unlocks after stage {0}", "通关第{0}关后解锁")
    for key, (e, z) in QUEST_KEYS.items():
        put(key, e, z)
    for key, (e, z) in SHOP_NAMES.items():
        put(key, e, z)
    for (pid, gems, _) in GEM_PACKS:
        put(str(gems), "%d Gems" % gems, "%d钻石" % gems)
    for (pid, cash, _) in CASH_PACKS:
        put(str(cash), "%d Cash" % cash, "%d现金" % cash)
    for pid, (e, z) in DAILY_NAMES.items():
        put("dailypack/name/%d" % pid, e, z)
    for (sid, _, _) in SEASONS:
        put("battlepass/season/%d" % sid, "Season %d" % sid, "第%d赛季" % sid)
    return en, zh


def write_texts(content_dir):
    en, zh = build_texts()
    base = os.path.join(content_dir, "i18n")
    os.makedirs(base, exist_ok=True)
    for name, data in (("English", en), ("Chinese", zh)):
        with open(os.path.join(base, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")
    langs = os.path.join(base, "languages.json")
    if not os.path.exists(langs):
        with open(langs, "w", encoding="utf-8") as f:
            f.write('["English", "Chinese"]\n')



def check_names():
    """Every asset and text key that a table names is in the catalogue and in both languages."""
    assets = build_assets()
    en, zh = build_texts()
    lower = {sec: {k.lower() for k in v} for sec, v in assets.items()}
    errors = []

    def need(section, name, where):
        if name and name.lower() not in lower[section]:
            errors.append("%s: %s '%s' not in the catalogue" % (where, section, name))

    def text(key, where):
        if key and (key not in en or key not in zh):
            errors.append("%s: text '%s' missing" % (where, key))

    fields = {n: t["fields"] for n, t in TABLES.items()}

    def rows(name):
        for r in TABLES[name]["rows"]:
            yield dict(zip(fields[name], r))

    for r in rows("Soldier"):
        need("models", r["Model"], "Soldier"), need("models", r["EnemyModel"], "Soldier")
        need("sprites", r["HeadIcon"], "Soldier"), need("sprites", "long_" + r["HeadIcon"], "Soldier")
        text(r["NameID"], "Soldier"), text(r["Desc"], "Soldier"), text(r["SourceSrc"], "Soldier")
    for r in rows("Hero"):
        for f in ("UIModel", "UIModelGet", "Model", "EnemyModel"):
            need("models", r[f], "Hero")
        need("sprites", r["HeadIcon"], "Hero"), need("sprites", "long_" + r["HeadIcon"], "Hero")
        text(r["NameID"], "Hero")
    for r in rows("Skill"):
        need("sprites", r["Icon"], "Skill %d" % r["Id"])
        text(r["NameId"], "Skill"), text(r["Desc"], "Skill")
    for r in rows("SkillTips"):
        for w in r["WordShow"].split(";"):
            if w != "0":
                text("EntityData_SkillTips/" + w, "SkillTips")
        text("UIMainHeroInfo/" + r["SkillType"], "SkillTips")
    for r in rows("Effect"):
        need("effects", r["Path"], "Effect %d" % r["Id"])
    for r in rows("Car"):
        need("models", r["Model"], "Car")
    for r in rows("Item"):
        need("sprites", r["Icon"], "Item"), need("sprites", "long_" + r["Icon"], "Item")
        text(r["Name"], "Item"), text(r["Desc"], "Item")
    for r in rows("Shop"):
        need("sprites", r["ItemIcon"], "Shop"), text(r["Name"], "Shop")
    for r in rows("DailyApply"):
        text(r["Name"], "DailyApply")
    for r in rows("DailyQuest"):
        text(r["GuaranteeCard"], "DailyQuest")
    for r in rows("Stage"):
        need("sprites", r["Award_Icon"], "Stage")
    for name in ("NinjaToken", "TheBeard_Hero"):
        need("models", name, "code")
    need("prefabs", "GameManager", "code")
    for name in ("bgm", "bgm_battle", "bgm_camp", "bgm_battle_attack", "fight_end_win",
                 "fight_end_lose", "bomb", "win", "lose", "button", "merge", "soldier_on_car",
                 "capo_on_car", "in_barracks", "getCard", "cashAppear", "cashCollectEnd",
                 "gemAppear", "gemCollectEnd", "playerExpAppear", "playerExpCollectEnd",
                 "prestigeAppear", "prestigeCollectEnd", "battlePassAppear",
                 "battlePassCollectEnd"):
        need("sounds", name, "code")
    for name in ("ShopAtlas",):
        need("atlases", name, "code")
    if errors:
        for e in errors:
            print("error:", e, file=sys.stderr)
        raise SystemExit(1)



def simulate_curve(verbose=True):
    """Rough play-through: buy with all cash, merge every equal pair, fight; a side wins when its
    strength (sum of squad hp x attack) is larger. Prints wins per attempt by stage range and the
    recruits bought per won stage, so that the prices and rewards can be tuned."""
    avg_q = 0.9
    cash, bought = START_CASH, 0
    levels = [1] * 3  # the starting board
    attempts = {}
    recruits_per_win = []
    stage = 1
    hero = 0.0
    rows = [(SECTION_UNLOCK[i], 2 + i, SECTION_PRICE[i]) for i in range(5)]
    for _ in range(400):
        if stage > STAGE_COUNT:
            break
        grids = 6 * sum(1 for u in TRUCK_UNLOCK if stage >= u)
        n_before = bought
        while True:
            price = int(min(RECRUIT_START + RECRUIT_ADD * bought, RECRUIT_LIMIT))
            level = 1
            open_rows = [r for r in rows if stage > r[0] and price >= SECTION_PRICE[0]]
            if open_rows:
                _, level, price = max(open_rows, key=lambda r: MERGE_WORTH ** (r[1] - 1) / r[2])
            if stage < 2 or cash < price:
                break
            cash -= price
            bought += 1
            levels.append(level)
            merged = True
            while merged:
                merged = False
                levels.sort(reverse=True)
                for i in range(len(levels) - 1):
                    if levels[i] == levels[i + 1] and levels[i] < SOLDIER_MAX_LEVEL:
                        levels[i:i + 2] = [levels[i] + 1]
                        merged = True
                        break
        if stage > UNLOCKS[5] and hero == 0.0:
            hero = hero_strength(HERO_BY_ID[10001])
        board = sorted(levels, reverse=True)[:grids]
        mine = sum(avg_q * MERGE_WORTH ** (lv - 1) for lv in board) + hero
        squads, boss = build_stage(stage)
        theirs = sum(squad_strength(a, b) for a, b in squads)
        if boss:
            theirs += hero_strength(HERO_BY_ID[boss[0]], boss[1], boss[2])
        kills = sum(FIGURES[min(SOLDIER_MAX_LEVEL, b) - 1] for _, b in squads) + (1 if boss else 0)
        attempts.setdefault(stage, 0)
        attempts[stage] += 1
        if verbose and stage % 5 == 0 and attempts[stage] == 1:
            print("stage %2d: mine %7.1f theirs %7.1f cash %d board %s" % (stage, mine, theirs, cash, board[:6]))
        if mine >= theirs:
            cash += kills * KILL_CASH
            if stage_type(stage) == 1:
                cash += cash_stage_gold(stage)
            recruits_per_win.append((stage, bought - n_before))
            stage += 1
        else:
            cash += (kills // 2) * KILL_CASH
    if verbose:
        for lo, hi in ((1, 20), (21, 40), (41, 60), (61, STAGE_COUNT)):
            a = sum(attempts.get(x, 0) for x in range(lo, hi + 1))
            w = sum(1 for x in range(lo, hi + 1) if x in attempts and x < stage)
            print("stages %2d-%2d: %d wins in %d fights" % (lo, hi, w, a))
        early = [r for s_, r in recruits_per_win if s_ <= 10]
        print("recruits before each of the first 10 wins:", early)
        print("reached stage", stage, "with", bought, "recruits")



def fight(mine, theirs, seed):
    """Small duel model: every figure attacks a random living figure of the other side when its
    attack timer runs out. Figures are [hp, atk, def, period, timer]. Returns (won, seconds,
    enemy figures killed)."""
    rnd = Lcg(seed)
    a = [list(f) for f in mine]
    b = [list(f) for f in theirs]
    total_b = len(b)
    t = 0.0
    dt = 0.1
    while a and b and t < 180:
        t += dt
        for side, other in ((a, b), (b, a)):
            for f in side:
                f[4] -= dt
                if f[4] <= 0 and other:
                    f[4] += f[3]
                    target = other[rnd.next(len(other))]
                    target[0] -= max(f[1] - target[2], 0.1 * f[1])
            other[:] = [f for f in other if f[0] > 0]
    return (bool(a) and not b), t, total_b - len(b)


def figures_of(sid, level):
    atk, df, hp = soldier_level_stats(SOLDIER_BY_ID[sid], level)
    period = SOLDIER_BY_ID[sid]["period"]
    return [[hp, atk, df, period, period * 0.5]] * FIGURES[level - 1]


def hero_figure(hid, level, star):
    h = HERO_BY_ID[hid]
    atk, df, hp = hero_level_stats(h, level)
    if star:
        r = STAR_RATES[star]
        hp, atk, df = hp * (1 + r[0]), atk * (1 + r[1]) * 1.3, df * (1 + r[2])
    return [[hp, atk * 1.3, df, h["period"], 0.5]]


def simulate_fights():
    """The play-through of simulate_curve with the duel model: buy with all cash, merge equal
    soldiers, fight; prints win rates by range and the battle lengths."""
    cash, bought = START_CASH, 0
    board = [(1001, 1), (1002, 1), (1001, 1)]
    stage, fights, wins_by, fights_by, lengths = 1, 0, {}, {}, []
    rows = [(SECTION_UNLOCK[i], 2 + i, SECTION_PRICE[i]) for i in range(5)]
    rnd = Lcg(99)
    pool_ids = [x["id"] for x in SOLDIERS]
    has_hero = False
    while stage <= STAGE_COUNT and fights < 600:
        grids = 6 * sum(1 for u in TRUCK_UNLOCK if stage >= u)
        unlocked = [i for i in pool_ids if SOLDIER_BY_ID[i]["unlock"] < stage]
        while stage >= 2:
            price = int(min(RECRUIT_START + RECRUIT_ADD * bought, RECRUIT_LIMIT))
            level = 1
            open_rows = [r for r in rows if stage > r[0] and price >= SECTION_PRICE[0]]
            if open_rows:
                _, level, price = max(open_rows, key=lambda r: MERGE_WORTH ** (r[1] - 1) / r[2])
            if cash < price:
                break
            cash -= price
            bought += 1
            board.append((unlocked[rnd.next(len(unlocked))], level))
            merged = True
            while merged:
                merged = False
                seen = {}
                for i, sq in enumerate(board):
                    if sq in seen and sq[1] < SOLDIER_MAX_LEVEL:
                        j = seen[sq]
                        board = [x for k, x in enumerate(board) if k not in (i, j)]
                        board.append((sq[0], sq[1] + 1))
                        merged = True
                        break
                    seen[sq] = i
        if stage > UNLOCKS[5]:
            has_hero = True
        board.sort(key=lambda q: -squad_strength(*q))
        mine = [f for sq in board[:grids] for f in figures_of(*sq)]
        if has_hero:
            mine += hero_figure(10001, 1 + stage // 10, 0)
        squads, boss = build_stage(stage)
        theirs = [f for sq in squads for f in figures_of(sq[0], sq[1])]
        if boss:
            theirs += hero_figure(*boss)
        won, secs, kills = fight(mine, theirs, stage * 31 + fights)
        fights += 1
        rng = (stage - 1) // 20
        fights_by[rng] = fights_by.get(rng, 0) + 1
        cash += kills * KILL_CASH
        if won:
            wins_by[rng] = wins_by.get(rng, 0) + 1
            lengths.append(secs)
            if stage_type(stage) == 1:
                cash += cash_stage_gold(stage)
            stage += 1
    for rng in sorted(fights_by):
        print("duel model, stages %2d-%2d: %d wins in %d fights" % (
            rng * 20 + 1, rng * 20 + 20, wins_by.get(rng, 0), fights_by[rng]))
    if lengths:
        lengths.sort()
        print("won battles last %.0f to %.0f s (median %.0f s)" % (
            lengths[0], lengths[-1], lengths[len(lengths) // 2]))
    print("duel model reached stage", stage, "after", fights, "fights")


def write_all(content_dir):
    write(content_dir)
    write_assets(content_dir)
    write_texts(content_dir)


def check_committed():
    """Writes everything into a temporary folder and compares it with the committed content;
    returns the files that differ (the generator leaves an existing languages.json alone)."""
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        written = {os.path.relpath(os.path.join(d, f), tmp)
                   for d, _, files in os.walk(tmp) for f in files}
        written.discard(os.path.join("i18n", "languages.json"))
        committed = {os.path.join("config", f)
                     for f in os.listdir(os.path.join(CONTENT_DIR, "config"))
                     if f.endswith(".csv")}
        stale = []
        for rel in sorted(written | committed):
            mine, theirs = os.path.join(tmp, rel), os.path.join(CONTENT_DIR, rel)
            if not (os.path.exists(mine) and os.path.exists(theirs)
                    and filecmp.cmp(mine, theirs, shallow=False)):
                stale.append(rel)
        return stale


if __name__ == "__main__":
    check()
    check_names()
    if "--check" in sys.argv:
        stale = check_committed()
        for rel in stale:
            print("content/%s is not what scripts/content/gen_tables.py writes (run it)" % rel)
        sys.exit(1 if stale else 0)
    write_all(CONTENT_DIR)
    if "-v" in sys.argv:
        report()
        simulate_curve()
        simulate_fights()
