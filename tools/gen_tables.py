#!/usr/bin/env python3
"""Generates the five game-data tables of assets/data from a small model of the game.

    python3 tools/gen_tables.py            writes assets/data/*.xml
    python3 tools/gen_tables.py --report   also prints the balance sheet (markdown) to stdout
    python3 tools/gen_tables.py --check    compares the generated text with the files on disk

The output is deterministic (no clock, no library randomness: a fixed linear congruential
generator places the stars) and is committed; the build does not run this script.

The model plays the voyage road by road with a plain upgrade policy and derives every enemy and
boss row from the ship that policy has built by then, so the curves keep pace with the growth
rules of the ship levels, parts and weapons. docs/balance.md explains the curves.
"""

import argparse
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")

# English star names, index = row of the star table.
STAR_NAMES = [
    "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Proxima", "Sirius",
    "Procyon", "Gliese", "Fomalhaut", "Vega", "Pollux", "Arcturus", "Denebola", "Castor",
    "Alchiba", "Arkas", "Aldebaran", "Hyades", "Meztli", "Wezen", "Wurren", "Nembus",
    "Alpheratz", "Veritate", "Titawin", "Adhil", "Altair", "Tarazed", "Okab", "Bezeq", "Libertas",
    "Fortitudo", "Tarf", "Tegmine", "Brahe", "Galileo", "Harriot", "Janssen", "Musica", "Arion",
    "Scheat", "Enif", "Homam", "Matar", "Salm", "Biham", "Xuange", "Izar", "Nashira", "Polaris",
    "Pherkad", "Yildun", "Muscida", "Talitha", "Mizar", "Dubhe", "Phecda", "Zosma", "Subra",
    "Chertan", "Propus", "Sargas", "Pipirima", "Antares", "Girtab", "Acrab", "Dschubba",
    "Torcular", "Merope", "Chamukuy", "Celaeno", "Ain", "Amateru", "Elnath", "Atlas", "Deneb",
    "Sadr", "Minchir", "Ukdah", "Hadar", "Toliman", "Athebyne", "Eltanin", "Fafnir", "Hypetia",
    "Thuban", "Tianyi", "Taiyi", "Dziban", "Genam", "Rastaban", "Segin", "Navi", "Caph",
    "Schedar", "Saiph", "Rigel", "Betelgeuse", "Bellatrix", "Tabit", "Algol", "Atik", "Haedus",
    "Gienah", "Keid", "Beid", "Acamar", "Azha", "Becrux", "Mira", "Diphda", "Seginus", "Nekkar",
    "Azmidi", "Naos", "Andromeda",
]

CITY_CNT = 119
ROAD_CNT = 107
BOSS_CNT = 50
SECTORS = 12
ROADS_PER_SECTOR = [9] * 11 + [8]           # 107 roads
SCENERY_PER_SECTOR = [0] + [1] * 11          # 11 stars off the route
PLANET_PICTURES = 8                          # planet pictures 0..7
KIND_SECTOR_END = 99
KIND_FINAL = 999

# Map bounds: a sector fits the map panel.
X_MAX, Y_MAX = 600, 1000
X_ROUTE, Y_ROUTE = 540, 930                  # route stars keep a margin for their names


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Lcg:
    """Deterministic 32-bit linear congruential generator (Numerical Recipes constants)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()


# ---------------------------------------------------------------------------------------------
# Growth rules of the game, mirrored for the model (the game computes its own values).

def grow(value, rate):
    """Value raised by rate percent: single-precision factor, halves to even, at least +1."""
    factor = f32(f32(f32(rate) + 100.0) / 100.0)
    b = float(round(factor * value))
    return value + 1 if b == value else b


def pick(level, table, last):
    for hi, rate in table:
        if level <= hi:
            return rate
    return last


def ship_attack_rate(n):
    return pick(n, [(4, 25), (9, 20), (14, 15), (19, 10), (29, 9), (39, 8), (49, 7), (59, 6),
                    (79, 5), (99, 4), (119, 3)], 2.5)


def ship_shield_rate(n):
    return pick(n, [(9, 25), (14, 20), (19, 15), (29, 10), (39, 9), (49, 8), (59, 7), (79, 6),
                    (99, 5), (119, 4)], 3)


def ship_score_rate(n):
    return pick(n, [(4, 50), (9, 30), (14, 20), (19, 15), (29, 12), (39, 10), (49, 8), (59, 7),
                    (69, 6), (79, 5), (99, 4), (119, 3)], 2.5)


def cost_rate(n):
    return pick(n, [(4, 25), (9, 20), (19, 15), (29, 13), (39, 12), (49, 11), (59, 10), (69, 9),
                    (79, 8), (89, 7), (99, 6), (109, 5), (119, 4)], 3)


def weapon_value_rate(n):
    return pick(n, [(5, 25), (10, 20), (15, 15), (19, 13), (29, 11), (39, 10), (49, 9), (59, 8),
                    (69, 7), (79, 6), (99, 5), (119, 4), (149, 3)], 2.5)


def exp_per_kill_sail(ridx):
    return pick(ridx, [(2, 5), (5, 6), (8, 7), (11, 8), (14, 9), (19, 10), (24, 11), (29, 12),
                       (39, 13), (49, 14), (59, 15), (69, 16), (79, 17), (89, 18)], 19)


def drop_rate_sail(ridx):
    return 0.03 if ridx <= 4 else 0.05 if ridx <= 9 else 0.1 if ridx <= 19 else 0.15


class ShipLevel:
    def __init__(self):
        self.level, self.attack, self.hp, self.shield, self.score = 0, 10.0, 200.0, 0.0, 50.0
        self.speed, self.fire_rate, self.energy = 2.0, 0.0025, 15

    def level_up(self):
        n = self.level + 1
        self.level = n
        a = ship_attack_rate(n)
        self.attack, self.hp = grow(self.attack, a), grow(self.hp, a)
        if n <= 5:
            self.shield = 0.0
        elif n == 6:
            self.shield = 60.0
        else:
            self.shield = grow(self.shield, ship_shield_rate(n))
        self.score = grow(self.score, ship_score_rate(n))
        self.speed = min(f32(self.speed + 0.01), 3.0)
        self.fire_rate = min(f32(self.fire_rate + 0.0025), 0.25)
        self.energy += 1


# Weapons: kind -> (base fire interval, multiplier against one ordinary enemy, against a boss).
# Laser 3 lands about two of its three shots on one target; the swirling pair covers a wide
# lane but rarely hits with both shots and passes a boss; a rocket homes in and splashes.
WEAPON_BASE = {0: (0.5, 1.0, 1.0), 1: (0.5, 1.8, 2.0), 2: (0.7, 1.2, 0.0), 3: (5.0, 1.5, 1.0)}
WEAPON_SECOND_COST_AT_10 = {0: (2, 10), 1: (2, 250), 2: (2, 250), 3: (2, 500)}
WEAPON_START = {  # kind: level, value1, value2, cond1
    0: (1, 20.0, 21.0, 1000.0), 1: (0, 0.0, 20.0, 2000.0), 2: (0, 0.0, 30.0, 1500.0),
    3: (0, 0.0, 50.0, 5000.0)}


class Weapon:
    def __init__(self, kind):
        self.kind = kind
        self.level, self.value1, self.value2, self.cond1 = WEAPON_START[kind]
        self.kind2, self.cond2 = 0, 0.0

    def level_up(self):
        n = self.level + 1
        self.level = n
        self.value1 = self.value2
        self.value2 = grow(self.value2, weapon_value_rate(n))
        if n == 10:
            self.kind2, self.cond2 = WEAPON_SECOND_COST_AT_10[self.kind]
        elif n > 10:
            self.cond2 = grow(self.cond2, cost_rate(n))
        else:
            self.cond2 = 0.0
        self.cond1 = grow(self.cond1, cost_rate(n))


class Part:
    """Parts 3 (Shield), 4 (Attack), 5 (Armor) and 7 (Energy)."""

    START = {3: (0, 0.0, 30.0, 5000.0), 4: (0, 0.0, 5.0, 2000.0), 5: (0, 0.0, 5.0, 2000.0),
             7: (1, 15.0, 25.0, 15000.0)}

    def __init__(self, kind):
        self.kind = kind
        self.level, self.value1, self.value2, self.cond1 = Part.START[kind]
        self.kind2, self.cond2 = 0, 0.0

    def level_up(self):
        n = self.level + 1
        self.level = n
        self.value1 = self.value2
        k = self.kind
        if k == 4:
            self.value2 += 5 if n <= 9 else 4 if n <= 19 else 3 if n <= 29 else 2 if n <= 39 else 1
        else:
            self.value2 += {3: 30, 5: 10, 7: 10}[k]
        first_kind2 = {3: 3, 4: 2, 5: 2, 7: 3}[k]
        first_cond2 = {3: 50, 4: 30, 5: 30, 7: 50}[k]
        if n == 6:
            self.kind2, self.cond2 = first_kind2, float(first_cond2)
        elif n >= 7:
            self.cond2 = grow(self.cond2, cost_rate(n))
        else:
            self.cond2 = 0.0
        self.cond1 = grow(self.cond1, cost_rate(n))


PRICE = {1: 1.0, 2: 100.0, 3: 10000.0}       # money paid per unit at the exchange
TURRET2_LEVEL, TURRET3_LEVEL = 5, 15
TURRET2_WEAPON, TURRET3_WEAPON = 1, 2        # Laser 3, then the swirling pair


class ShipModel:
    """The ship of a player who flies every road and spends by the plain policy."""

    def __init__(self):
        self.ship = ShipLevel()
        self.exp = 0.0
        self.weapons = {0: Weapon(0)}
        self.turrets = [0, None, None]
        self.parts = {k: Part(k) for k in (3, 4, 5, 7)}
        self.money, self.ti, self.dia = 10000.0, 100.0, 10.0
        self.spent = {1: 0.0, 2: 0.0, 3: 0.0}
        self.bought = 0

    # Play values of the ship.
    def attack(self, turret):
        kind = self.turrets[turret]
        if kind is None:
            return 0.0
        return grow(self.ship.attack + self.weapons[kind].value1, self.parts[4].value1)

    def interval(self, turret):
        kind = self.turrets[turret]
        if kind is None:
            return 0.5
        b = WEAPON_BASE[kind][0]
        return max(0.08, b - b * self.ship.fire_rate) * 0.5

    def hull(self):
        return grow(self.ship.hp, self.parts[5].value1)

    def shield(self):
        return 0.0 if self.parts[3].value1 == 0 else grow(self.ship.shield, self.parts[3].value1)

    def dps(self, against_boss=False):
        total = 0.0
        for t in range(3):
            kind = self.turrets[t]
            if kind is not None:
                mult = WEAPON_BASE[kind][2 if against_boss else 1]
                total += self.attack(t) * mult / self.interval(t)
        return total

    def energy_free(self):
        used = sum(self.weapons[k].level for k in self.turrets if k is not None)
        used += sum(self.parts[k].level for k in (3, 4, 5))
        return self.ship.energy + int(self.parts[7].value1) - used

    # Experience.
    def kill_exp(self, amount):
        self.exp += amount
        if self.ship.score <= self.exp:
            self.ship.level_up()
            self.exp = 0.0
            self.mount()

    def arrival_exp(self, e):
        d = self.ship.score - self.exp
        if e < d:
            self.exp += e
        else:
            self.ship.level_up()
            self.exp = e - d
            self.mount()

    def mount(self):
        if self.ship.level >= TURRET2_LEVEL and self.turrets[1] is None:
            self.weapons[TURRET2_WEAPON] = Weapon(TURRET2_WEAPON)
            self.turrets[1] = TURRET2_WEAPON
        if self.ship.level >= TURRET3_LEVEL and self.turrets[2] is None:
            self.weapons[TURRET3_WEAPON] = Weapon(TURRET3_WEAPON)
            self.turrets[2] = TURRET3_WEAPON

    # Upgrades.
    def candidates(self):
        """Upgrades the policy considers, as (item, money cost, second kind, second amount)."""
        out = []
        if self.energy_free() >= 1:
            for k in self.turrets:
                if k is not None:
                    w = self.weapons[k]
                    out.append((w, w.cond1, w.kind2, w.cond2))
            for k in (4, 5) + ((3,) if self.ship.level >= 6 else ()):
                p = self.parts[k]
                out.append((p, p.cond1, p.kind2, p.cond2))
        else:
            p = self.parts[7]
            out.append((p, p.cond1, p.kind2, p.cond2))
        return out

    @staticmethod
    def equivalent(c):
        _, m, k2, c2 = c
        return m + (PRICE[k2] * c2 if k2 in PRICE else 0.0)

    def typical_cost(self):
        """Money part of the cheapest upgrade on offer (the energy gate aside)."""
        costs = [self.weapons[k].cond1 for k in self.turrets if k is not None]
        costs += [self.parts[k].cond1 for k in (4, 5)]
        return min(costs)

    def pay(self, kind, amount):
        """Pays from the wallet, buying missing Titanium or Diamonds at the exchange."""
        if kind == 1:
            self.money -= amount
        elif kind == 2:
            short = max(0.0, amount - self.ti)
            self.money -= short * PRICE[2]
            self.ti += short - amount
        elif kind == 3:
            short = max(0.0, amount - self.dia)
            self.money -= short * PRICE[3]
            self.dia += short - amount
        if kind in self.spent:
            self.spent[kind] += amount

    def affordable(self, c):
        _, m, k2, c2 = c
        need = m
        if k2 == 2:
            need += max(0.0, c2 - self.ti) * PRICE[2]
        elif k2 == 3:
            need += max(0.0, c2 - self.dia) * PRICE[3]
        return self.money >= need

    def spend(self):
        """The plain policy: buy the cheapest offered upgrade (money equivalent) until none is
        affordable; when the energy is used up, only the Energy part is offered."""
        while True:
            offered = sorted(self.candidates(), key=self.equivalent)
            if not offered or not self.affordable(offered[0]):
                return
            item, m, k2, c2 = offered[0]
            self.pay(1, m)
            if k2 in PRICE and c2 > 0:
                self.pay(k2, c2)
            item.level_up()
            self.bought += 1


class NoUpgradeShip(ShipModel):
    """A ship that only gains levels: what the first roads are built for."""

    def spend(self):
        pass


# ---------------------------------------------------------------------------------------------
# Design curves. Points are (road index, value) unless named otherwise; values in between are
# interpolated linearly.

def lerp(a, b, t):
    return a + (b - a) * t


def piecewise(x, points):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return lerp(y0, y1, (x - x0) / (x1 - x0))
    return points[-1][1]


def nice(x, digits=2):
    """x rounded to `digits` significant digits, as a whole number."""
    if x < 0.5:
        return 0
    e = max(0, int(math.floor(math.log10(x))) - digits + 1)
    step = 10 ** e
    return int(round(x / step) * step)


def round_to(x, step):
    return int(round(x / step) * step)


# Ship level at the start of each road; the arrival experience steers the model towards it.
LEVEL_TARGET = [(0, 0), (5, 5), (10, 8), (22, 15), (50, 30), (90, 48), (107, 56)]
# Seconds of the ship's whole theoretical fire that an ordinary enemy takes to destroy ...
TIME_TO_KILL = [(0, 0.16), (5, 0.32), (20, 0.45), (50, 0.55), (106, 0.6)]
# ... but an enemy rams for the hull it has left, so it never carries more than this share of
# the ship's hull and shield. With the sparse waves below, a ship that never upgrades met
# too few enemies to be stopped at 0.3; rams of 0.45 stop it while the upgraded ship hardly
# loses.
HULL_SHARE_MAX = 0.45
# Enemy shots that destroy the ship from full hull and shield. A loss sends the ship back to
# the road's first star with its kills kept, so the ship must outlive a whole road's flight
# under fire. The sparse waves fire seldom, so each shot weighs more from road 5 on, where the
# hangar starts to matter (70 there let a ship that never upgrades fly on to road 17).
HITS_TO_DIE = [(0, 80), (5, 45), (13, 22), (106, 25)]
# Seconds a road's mission takes: the waves are sparse enough that a player destroys nearly
# every enemy they send, so the mission lasts its kills over the enemies spawned a second.
# Road 0 is under two minutes; the sectors come to about 20 minutes.
MISSION_SECONDS = [(0, 110), (5, 135), (20, 142), (40, 150), (106, 150)]
SECTOR_END = 1.0             # the last road of a sector fights this many times as long
SECTOR_END_TOUGHER = 1.2     # ... and its enemies carry this much more hull (attack: half of it)
# A road pays this many of the cheapest upgrade on offer, in money: a share through the kills,
# the rest through the arrival and the drops that scale with it.
UPGRADES_PER_ROAD = 2.5
KILL_SHARE_OF_MONEY = 0.35
SECTOR_END_BONUS = 1.6       # the arrival at a sector's end pays this much more
DROP_PICKUP = 0.5            # share of the drops a player picks up
DROP_CHANCE = {1: 0.2 * 0.40, 2: 0.2 * 0.20, 3: 0.2 * 0.05}  # per death: cycle x chance
# Boss challenge: level b is matched to the ship at the start of road boss_road(b).
BOSS_FIGHT_SECONDS = [(0, 75), (49, 120)]   # by boss level; the clock gives 300
BOSS_HIT_SHARE = 0.5                          # share of the ship's fire that lands on the boss
BOSS_HITS_TO_DIE = [(0, 14), (49, 10)]        # boss bullets that destroy the ship
SAIL_BOSS_SECONDS = 60
BOSS_REWARD_ROADS = 2        # a boss win pays this many roads' worth of rewards
# Share of the upgraded ship in the ship an enemy row is built for.
UPGRADED_SHARE = [(0, 0.0), (4, 0.0), (10, 1.0)]
RECENT_ROADS = 5             # rewards follow what the model spent over this many roads
# Enemies spawned a second stay within this share of what the ship's whole fire destroys, by
# road, and a sector's last road, whose enemies are tougher and whose loss costs its kills,
# two thirds of the road's share. The share is low for two reasons. The fire is counted as if
# every shot found an enemy. And a player who reacts late (the human-like pilot) flies on
# towards the star only while no enemy is left to fight: at a third of the fire (the tables
# before) it had about three enemies on it at game speed 3, against one in two at speed 1, so
# at speed 3 it flew the whole road after its mission and its sectors took 25–28 minutes,
# against 15–22 at speed 1. At a tenth the lulls are long at every speed, the ship is at the
# star when the mission is done, and a road takes its mission's time at any speed.
SPAWN_SHARE = [(0, 0.095), (106, 0.08)]
SPAWN_SHARE_END = 2.0 / 3.0
# From this road the enemies come two at a time, every two ticks of the pace: the same enemies
# a second, in waves with longer lulls between them.
PAIRS_FROM = 5
# Enemies fly slower than the ship the road is built for (table units; the game doubles both).
# Enemies that meet the walls around the ship turn towards it again; one that is faster
# than the ship comes up behind it along its course, where its guns do not reach, and rams it
# with its whole hull. From road 80 on the enemies had outgrown the ship's speed and a road
# flown along the walls' diagonal (road 88) lost the ship dozens of times that way.
ENEMY_SPEED_GAP = 0.15
MAX_TICK = 3.0               # the longest spawn tick (table seconds) before fewer come a tick
DESIGN_PASSES = 8            # the voyage is replayed until the kills settle (at most this often)


def boss_road(b):
    # Level 0 is built for the ship of road 1 (level 3 in the model, which now levels faster
    # through the longer missions' kills), so that a level-5 ship with its first upgrades wins.
    return min(ROAD_CNT - 1, 1 + round(2.1 * b))


def spawn(i, end):
    """Enemies per spawn tick and the table's seconds between ticks (the game halves them),
    before the ship's fire is taken into account."""
    cnt = (1 if i < 5 else 2 if i < 25 else 3 if i < 60 else 4) + (1 if end else 0)
    # One enemy every 3.75 s of play on road 0: the first roads, which the pacing below does not
    # slow, leave lulls too.
    seconds = round(lerp(7.5, 5.0, min(1.0, i / 30)) - (0.5 if end else 0.0), 2)
    return cnt, seconds


def spawns_per_second(cnt, seconds):
    return cnt / (seconds * 0.5)


def paced_spawn(i, end, kills_per_second):
    """The waves of road i slowed to what the ship can fight: enemies spawned a second stay
    within the road's SPAWN_SHARE of the enemies the ship's whole fire destroys a second. Once enemies
    come faster than the ship clears them, they pile up, shoot and ram, and a ship sent back to
    the road's first star cannot outlive the flight again. As many come a tick as fit into a
    tick of at most MAX_TICK seconds, and from road PAIRS_FROM at least two, the tick then
    longer."""
    cnt, seconds = spawn(i, end)
    share = piecewise(i, SPAWN_SHARE) * (SPAWN_SHARE_END if end else 1.0)
    rate = min(spawns_per_second(cnt, seconds), share * kills_per_second)
    cnt = max(1, min(cnt, math.floor(rate * 0.5 * MAX_TICK + 1e-9)))
    if i >= PAIRS_FROM:
        cnt = max(cnt, 2)
    seconds = math.ceil(cnt / (0.5 * rate) / 0.05 - 1e-9) * 0.05
    return cnt, round(seconds, 2)


def kill_count(i, end, cnt, seconds):
    """Kills the mission asks for: the enemies spawned over the seconds the mission should
    take (a player destroys nearly all of them)."""
    mission = piecewise(i, MISSION_SECONDS) * (SECTOR_END if end else 1.0)
    return max(5, round_to(spawns_per_second(cnt, seconds) * mission, 5))


def drops(count, ridx, reward_amount, kind):
    """Expected amount picked up on a road: every pickup pays at least 1."""
    per_pickup = max(1, round(reward_amount * drop_rate_sail(ridx)))
    return count * DROP_CHANCE[kind] * DROP_PICKUP * per_pickup


# ---------------------------------------------------------------------------------------------
# The star map.

def segments_cross(p, q, r, t):
    """Whether segment p-q properly crosses segment r-t."""
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = side(r, t, p), side(r, t, q)
    d3, d4 = side(p, q, r), side(p, q, t)
    return d1 * d2 < 0 and d3 * d4 < 0


def point_segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + ay * ay
    u = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) /
                                               length2))
    return math.hypot(p[0] - a[0] - u * ax, p[1] - a[1] - u * ay)


MIN_STAR_SPACING = 200       # stars of one sector keep this far apart (icons and names)


def walk_sector(rng, start, heading, lengths):
    """The route of one sector: from `start`, one hop per length, turning gently, inside the
    panel, never crossing itself and never coming close to a star already placed."""
    points = [start]
    for length in lengths:
        best = None
        for spread in (70.0, 110.0, 130.0):
            for _ in range(60):
                turn = rng.uniform(-spread, spread)
                ang = math.radians(heading + turn)
                cur = points[-1]
                q = (cur[0] + length * math.cos(ang), cur[1] + length * math.sin(ang))
                if abs(q[0]) > X_ROUTE or abs(q[1]) > Y_ROUTE:
                    continue
                if any(math.hypot(q[0] - p[0], q[1] - p[1]) < MIN_STAR_SPACING for p in points):
                    continue
                if any(segments_cross(cur, q, points[k], points[k + 1])
                       for k in range(len(points) - 2)):
                    continue
                if any(point_segment_distance(q, points[k], points[k + 1]) < 120
                       for k in range(len(points) - 2)):
                    continue
                # Prefer gentle turns and room to go on: away from the edges.
                room = min(X_ROUTE - abs(q[0]), Y_ROUTE - abs(q[1]))
                score = -abs(turn) / 90.0 + min(room, 300.0) / 150.0 + rng.uniform(0.0, 0.8)
                if best is None or score > best[0]:
                    best = (score, q, heading + turn)
            if best:
                break
        if best is None:
            return None, heading  # a dead end: the caller walks the sector again
        points.append(best[1])
        heading = best[2]
    return points[1:], heading


def build_map():
    """Stars in index order and roads. Each sector's route winds across the map panel from the
    star where the sector before it ended; the stars are numbered in flying order, so the
    stars already passed have the lower indexes."""
    rng = Lcg(20240611)
    stars, roads = [], []
    road_index = 0
    start = (0.0, -float(Y_ROUTE))
    heading = 90.0
    prev_end = None
    for s in range(SECTORS):
        sector, n = s + 1, ROADS_PER_SECTOR[s]
        lengths = []
        for j in range(n):
            t = (road_index + j) / (ROAD_CNT - 1)
            lengths.append(lerp(235.0, 420.0, t ** 0.9) + rng.uniform(-15.0, 15.0))
        # A new sector sets off towards the middle of the panel.
        heading = math.degrees(math.atan2(-start[1], -start[0])) if prev_end else 90.0
        for _attempt in range(500):
            path, end_heading = walk_sector(rng, start, heading, lengths)
            if path:
                break
        else:
            raise RuntimeError("sector %d found no route; change the seed" % sector)
        route = [] if prev_end else [{"x": start[0], "y": start[1], "kind": 0}]
        targets = []
        for j, (x, y) in enumerate(path):
            kind = KIND_SECTOR_END if j == n - 1 else j + 1
            if sector == SECTORS and j == n - 1:
                kind = KIND_FINAL
            targets.append({"x": x, "y": y, "kind": kind})
        route += targets
        chain_points = [start] + path
        scenery = []
        for _ in range(SCENERY_PER_SECTOR[s]):
            while True:
                c = (rng.uniform(-X_ROUTE, X_ROUTE), rng.uniform(-Y_ROUTE, Y_ROUTE))
                if all(math.hypot(c[0] - p[0], c[1] - p[1]) >= MIN_STAR_SPACING
                       for p in chain_points + [(q["x"], q["y"]) for q in scenery]) and \
                        all(point_segment_distance(c, chain_points[k], chain_points[k + 1]) >= 120
                            for k in range(len(chain_points) - 1)):
                    break
            scenery.append({"x": c[0], "y": c[1], "kind": 0})
        order = list(route)
        order[len(order) // 2:len(order) // 2] = scenery
        for p in order:
            p["index"], p["sector"] = len(stars), sector
            stars.append(p)
        chain = ([prev_end] if prev_end else [route[0]]) + targets
        for a, b in zip(chain, chain[1:]):
            roads.append((sector, a["index"], b["index"]))
        prev_end = targets[-1]
        start = path[-1]
        road_index += n
    # Planet pictures: Earth and Andromeda have their own; the others vary without repeating
    # the picture of the star before.
    last = -1
    for p in stars:
        if p["index"] == 0:
            p["pic"] = 0
        elif p["index"] == CITY_CNT - 1:
            p["pic"] = PLANET_PICTURES - 1
        else:
            pic = last
            while pic == last:
                pic = 1 + int(rng.next() * (PLANET_PICTURES - 2))
            p["pic"] = pic
        last = p["pic"]
        p["x"], p["y"] = int(round(p["x"])), int(round(p["y"]))
        p["name"] = STAR_NAMES[p["index"]]
    assert len(stars) == CITY_CNT and len(roads) == ROAD_CNT
    assert all(abs(p["x"]) <= X_MAX and abs(p["y"]) <= Y_MAX for p in stars)
    return stars, roads


# ---------------------------------------------------------------------------------------------
# Playing the voyage with the model.

def energy_share(model):
    """Once the free energy runs low, the Energy part's price spread over the ten upgrades
    its next level makes room for."""
    e = model.parts[7]
    return e.cond1 / 10.0 if model.energy_free() < 10 else 0.0


def blend(a, b, w):
    """The ship halfway (geometrically) between snapshots a (w = 0) and b (w = 1)."""
    out = dict(b)
    for k in ("a1", "dps", "hull"):
        out[k] = a[k] ** (1 - w) * b[k] ** w
    return out


def snapshot(model):
    return {"level": model.ship.level, "score": model.ship.score, "a1": model.attack(0),
            "dps": model.dps(), "boss_dps": model.dps(against_boss=True),
            "hull": model.hull() + model.shield(), "typical": model.typical_cost(),
            "bought": model.bought, "energy_part": model.parts[7].level,
            "wallet": (model.money, model.ti, model.dia)}


def arrival_reward(ship, typical, i, end, sector, counts, recent):
    """Money, Titanium and Diamonds for arriving at the end of road i. `recent` holds what the
    model bought and spent per road over the last few roads. The amounts also size the drops
    of the next road, so each is set with those drops counted in."""
    bonus = SECTOR_END_BONUS if end else 1.0
    nxt = min(i + 1, ROAD_CNT - 1)

    def with_drops(need, kind):
        factor = counts[nxt] * DROP_CHANCE[kind] * DROP_PICKUP * drop_rate_sail(nxt)
        return need / (1.0 + factor)

    money = nice(with_drops(UPGRADES_PER_ROAD * typical * (1.0 - KILL_SHARE_OF_MONEY), 1) * bonus)
    # Titanium: what the upgrades bought lately asked for as their second cost; at least a
    # small amount that grows along the voyage.
    ti = nice(max(10 + i // 4, with_drops(recent["ti"], 2)) * bonus)
    # Diamonds: from its sixth level the Energy part asks for them. Its ten points last as many
    # roads as ten upgrades take (less the points the ship levels add), so each arrival pays
    # that share of the next level's price.
    # The end of a sector pays a bonus that grows with the sector.
    e = ship.parts[7]
    energy_per_road = max(0.0, recent["upgrades"] - recent["levels"])  # a level adds 1 energy
    dia = with_drops(e.cond2 * energy_per_road / 10.0, 3) if e.kind2 == 3 else 0.0
    if end:
        dia += sector
    return money, ti, nice(dia)


def arrival_exp(ship, i):
    """Experience for arriving at the end of road i: a share of what the present level asks
    for, larger while the ship is behind the level curve."""
    target = piecewise(i + 1, LEVEL_TARGET)
    behind = target - (ship.ship.level + ship.exp / ship.ship.score)
    share = max(0.15, min(1.2, 0.35 + 0.6 * behind))
    return max(10, nice(share * ship.ship.score))


def enemy_speed(t, end, ship_speed):
    """Enemies quicken along the voyage, but stay ENEMY_SPEED_GAP slower than the ship."""
    return round(min(2.0 + 0.9 * t + (0.1 if end else 0.0), ship_speed - ENEMY_SPEED_GAP), 2)


def sector_ends(roads):
    return {i for i in range(ROAD_CNT) if i == ROAD_CNT - 1 or roads[i + 1][0] != roads[i][0]}


def design(roads, counts):
    """Plays the voyage once. `counts` are the kills of every road as far as they are known:
    the arrival at the end of road i sizes the drops of road i + 1, whose kills follow the
    ship that arrival helps to buy, so design() is run until the kills no longer change."""
    ends = sector_ends(roads)
    ship, plain = ShipModel(), NoUpgradeShip()
    ship.spend()  # the starting money
    rewards, exps, snaps, enemy, sheet, history, typicals = [], [], [], [], [], [], []

    for i, (sector, _, _) in enumerate(roads):
        t = i / (ROAD_CNT - 1)
        end = i in ends
        snap = snapshot(ship)
        snaps.append(snap)
        # The first five roads are built for the ship as it comes, without any upgrade; the
        # next four move over to the ship of the plain policy.
        ref = blend(snapshot(plain), snap, piecewise(i, UPGRADED_SHARE))
        hp = min(piecewise(i, TIME_TO_KILL) * ref["dps"], HULL_SHARE_MAX * ref["hull"])
        ordinary_hp = max(1, nice(hp))
        if end:
            hp *= SECTOR_END_TOUGHER
        hp = max(1, nice(hp))
        respon_cnt, respon_time = paced_spawn(i, end, ref["dps"] / hp)
        # The hits to survive are counted for two enemies a tick; where more come at once, each
        # carries its share, so the ship is not hit more often than that.
        attack = ref["hull"] / piecewise(i, HITS_TO_DIE) * min(1.0, 2.0 / respon_cnt)
        if end:
            attack *= 1 + (SECTOR_END_TOUGHER - 1) / 2
        count = kill_count(i, end, respon_cnt, respon_time)
        counts[i] = count
        # Money follows the cheapest upgrade on offer, but never falls back when a new, cheap
        # line of upgrades opens (a weapon just mounted). It is set per kill from an ordinary
        # road's count, so the pace of the waves does not change what a road pays.
        typical = max(snap["typical"] + energy_share(ship), typicals[-1] if typicals else 0.0)
        typicals.append(typical)
        ordinary_count = kill_count(i, False, *paced_spawn(i, False, ref["dps"] / ordinary_hp))
        kill_money = max(5, nice(KILL_SHARE_OF_MONEY * UPGRADES_PER_ROAD * typical /
                                 ordinary_count))
        last = history[-RECENT_ROADS:] or [{"ti": 0.0, "upgrades": UPGRADES_PER_ROAD,
                                            "levels": 0.0}]
        recent = {k: sum(h[k] for h in last) / len(last) for k in ("ti", "upgrades", "levels")}
        rewards.append(arrival_reward(ship, typical, i, end, sector, counts, recent))
        # Row i pays the arrival at the end of road i - 1 and sizes the drops of road i; row 0
        # is never paid on arrival and takes road 0's values for its drops.
        row_reward = rewards[i - 1] if i > 0 else rewards[0]
        enemy.append({
            "idx": i, "HP": hp, "Attack": max(1, nice(attack)),
            "Money": kill_money, "Count": count,
            "Speed": enemy_speed(t, end, ship.ship.speed),
            "FireRate": round(6.0 - 3.0 * t - (0.3 if end else 0.0), 2),
            "Item01": 1, "Item01Cnt": row_reward[0],
            "Item02": 2, "Item02Cnt": row_reward[1],
            "Item03": 3 if row_reward[2] > 0 else 0, "Item03Cnt": row_reward[2],
            "ResponTime": respon_time, "ResponCnt": respon_cnt,
            "BombCnt": 3 + round(5 * t),
            "PlayerAutoTarget": "Y" if sector >= 4 or (end and sector >= 2) else "N",
            "EnemyK": 1 + (sector - 1) * 6 // 11,
            "IsBos": "Y" if end else "N",
        })

        # Fly the road: the kills pay money and experience, the drops a little of everything.
        for model in (ship, plain):
            for _ in range(count):
                model.kill_exp(exp_per_kill_sail(i))
        ship.money += count * kill_money + drops(count, i, row_reward[0], 1)
        ship.ti += drops(count, i, row_reward[1], 2)
        ship.dia += drops(count, i, row_reward[2], 3)
        # Arrive (the last road completes the voyage instead and pays nothing), then shop.
        exps.append(arrival_exp(ship, i))
        if i + 1 < ROAD_CNT:
            ship.money += rewards[i][0]
            ship.ti += rewards[i][1]
            ship.dia += rewards[i][2]
            for model in (ship, plain):
                model.arrival_exp(exps[i])
        before = (ship.bought, ship.spent[2])
        ship.spend()
        history.append({"upgrades": ship.bought - before[0], "ti": ship.spent[2] - before[1],
                        "levels": ship.ship.level - snap["level"]})
        sheet.append(dict(snap, road=i, sector=sector, end=end, hp=enemy[-1]["HP"],
                          attack=enemy[-1]["Attack"], count=count, kill_money=kill_money,
                          reward=rewards[i], exp=exps[i], ref_dps=ref["dps"],
                          ref_hull=ref["hull"], ref_a1=ref["a1"]))

    # Row i of the sail-boss table carries the experience of arriving at the end of road i - 1.
    sail_rows = [boss_row(i, snaps[i], exps[i - 1] if i > 0 else exps[0], rewards[max(0, i - 1)],
                          SAIL_BOSS_SECONDS, piecewise(i / (ROAD_CNT - 1) * 49, BOSS_HITS_TO_DIE),
                          i / (ROAD_CNT - 1))
                 for i in range(ROAD_CNT)]
    boss_rows = []
    for b in range(BOSS_CNT):
        r = boss_road(b)
        snap = snaps[r]
        # A win pays about two roads' worth of the sector's usual rewards (90 % the first
        # time, less on every repeat).
        near = rewards[max(0, r - 8):r + 1]
        ti = sum(x[1] for x in near) / len(near)
        dia = sum(x[2] for x in near) / len(near)
        reward = (nice(BOSS_REWARD_ROADS * UPGRADES_PER_ROAD * typicals[r]),
                  nice(max(20.0, BOSS_REWARD_ROADS * ti)), max(2, nice(BOSS_REWARD_ROADS * dia)))
        row = boss_row(b, snap, nice(0.5 * snap["score"]), reward,
                       piecewise(b, BOSS_FIGHT_SECONDS), piecewise(b, BOSS_HITS_TO_DIE),
                       b / (BOSS_CNT - 1))
        # Each level a little harder than the one before, and never a sudden wall (the ship's
        # fire jumps when a new weapon is mounted).
        if boss_rows:
            prev = boss_rows[-1]["HP"]
            row["HP"] = nice(min(max(row["HP"], prev * 1.04), prev * 1.45), 3)
            for n in (1, 2, 3):
                if row[f"T{n}Kind"]:
                    row[f"T{n}HP"] = nice(row["HP"] / 10)
        boss_rows.append(row)
    return enemy, sail_rows, boss_rows, sheet


def boss_row(level, snap, exp, reward, seconds, hits, frac):
    """One boss: hull for `seconds` of the matched ship's fire, bullets that destroy it in
    `hits`, one turret below ship level 5, two below 15, then three; `frac` (0..1) raises the
    fire rate and the bullet speed."""
    hp = max(1, nice(seconds * snap["boss_dps"] * BOSS_HIT_SHARE))
    bullet = max(1, nice(snap["hull"] / hits))
    turrets = 1 if snap["level"] < 5 else 2 if snap["level"] < 15 else 3
    row = {"idx": level, "Kind": (level // 10) % 5, "HP": hp, "Shield": 0, "Exp": exp,
           "Item01": 1, "Item01_cnt": reward[0], "Item02": 2, "Item02_cnt": reward[1],
           "Item03": 3 if reward[2] > 0 else 0, "Item03_cnt": reward[2]}
    for n in (1, 2, 3):
        on = n <= turrets
        row.update({
            f"T{n}Kind": n if on else 0,
            f"T{n}Attack": bullet if on else 0,
            f"T{n}HP": nice(hp / 10) if on else 0,
            f"T{n}Speed": round(3.0 + 2.5 * frac, 2) if on else 0,
            f"T{n}FireRate": round(3.0 - 1.4 * frac + 0.3 * (n - 1), 2) if on else 0,
            f"T{n}Multi": "Y" if on and frac >= 0.2 * (n + 1) else "N",
        })
    return row

# ---------------------------------------------------------------------------------------------
# Writing.

def fmt(v):
    if isinstance(v, str):
        return v
    if isinstance(v, float):
        if v == int(v):
            return str(int(v))
        return repr(v)
    return str(v)


def xml_table(list_name, row_name, rows, columns):
    lines = ['\ufeff<?xml version="1.0" encoding="utf-8"?>', f"<{list_name}>"]
    for r in rows:
        attrs = " ".join(f'{c}="{fmt(r[c])}"' for c in columns)
        lines.append(f"  <{row_name} {attrs} />")
    lines.append(f"</{list_name}>")
    return "\n".join(lines) + "\n"


ENEMY_COLUMNS = ["idx", "HP", "Attack", "Money", "Count", "Speed", "FireRate", "Item01",
                 "Item01Cnt", "Item02", "Item02Cnt", "Item03", "Item03Cnt", "ResponTime",
                 "ResponCnt", "BombCnt", "PlayerAutoTarget", "EnemyK", "IsBos"]
BOSS_COLUMNS = ["idx", "Kind", "HP", "Shield", "Exp", "Item01", "Item01_cnt", "Item02",
                "Item02_cnt", "Item03", "Item03_cnt"] + [
    f"T{n}{f}" for n in (1, 2, 3) for f in ("Kind", "Attack", "HP", "Speed", "FireRate", "Multi")]


def generate():
    stars, roads = build_map()
    ends = sector_ends(roads)
    counts = [kill_count(i, i in ends, *spawn(i, i in ends)) for i in range(ROAD_CNT)]
    for _ in range(DESIGN_PASSES):
        known = list(counts)
        enemy, sail_rows, boss_rows, sheet = design(roads, counts)
        if counts == known:
            break
    star_rows = [{"idx": p["index"], "Name": p["name"], "Sactor": p["sector"], "X_": p["x"],
                  "Y_": p["y"], "PlanetKind": p["kind"], "Planetidx": p["pic"]} for p in stars]
    road_rows = [{"idx": i, "Sactor": s, "P1": a, "P2": b, "HP": enemy[i]["HP"],
                  "Attack": enemy[i]["Attack"]} for i, (s, a, b) in enumerate(roads)]
    files = {
        "SpaceMap.xml": xml_table("SpaceMapList", "SpaceMap", star_rows,
                                  ["idx", "Name", "Sactor", "X_", "Y_", "PlanetKind", "Planetidx"]),
        "SpaceRoad.xml": xml_table("RoadList", "Road", road_rows,
                                   ["idx", "Sactor", "P1", "P2", "HP", "Attack"]),
        "EnemyList.xml": xml_table("EnemyList", "Enemy", enemy, ENEMY_COLUMNS),
        "BossSailList.xml": xml_table("BossSailList", "Boss", sail_rows, BOSS_COLUMNS),
        "BossList.xml": xml_table("BossList", "Boss", boss_rows, BOSS_COLUMNS),
    }
    return files, sheet, stars, roads, boss_rows


def report(sheet, stars, roads, boss_rows):
    """The balance sheet: every sector's first and last road, and the first ten roads."""
    out = ["| road | ship level | turret-1 attack | fire per s | hull+shield | enemy HP |"
           " enemy attack | kills | money/kill | arrival: money, Ti, Dia | arrival exp |"
           " upgrades | energy part | wallet after: money, Ti, Dia |",
           "|" + "---|" * 14]
    for e in sheet:
        first = e["road"] == 0 or sheet[e["road"] - 1]["end"]
        if e["road"] < 10 or e["end"] or first:
            w = e["wallet"]
            out.append(
                "| {road}{tag} | {level} | {ref_a1:.0f} | {ref_dps:.0f} | {ref_hull:.0f} | {hp} |"
                " {attack} | {count} | {kill_money} | {r[0]}, {r[1]}, {r[2]} | {exp} |"
                " {bought} | {energy_part} | {w0:.0f}, {w1:.0f}, {w2:.0f} |".format(
                    tag=" (end %d)" % e["sector"] if e["end"] else "", r=e["reward"],
                    w0=w[0], w1=w[1], w2=w[2], **e))
    out += ["", "| boss | HP | bullet | turrets | reward: money, Ti, Dia | exp |", "|" + "---|" * 6]
    for r in boss_rows:
        if r["idx"] % 5 == 0 or r["idx"] == BOSS_CNT - 1:
            turrets = sum(1 for n in (1, 2, 3) if r[f"T{n}Kind"] > 0)
            out.append(f"| {r['idx']} | {r['HP']} | {r['T1Attack']} | {turrets} |"
                       f" {r['Item01_cnt']}, {r['Item02_cnt']}, {r['Item03_cnt']} | {r['Exp']} |")
    dists = [math.hypot(stars[a]["x"] - stars[b]["x"], stars[a]["y"] - stars[b]["y"])
             for _, a, b in roads]
    out += ["", f"road lengths: {min(dists):.0f} to {max(dists):.0f} units"]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--report", action="store_true")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    files, sheet, stars, roads, boss_rows = generate()
    if args.check:
        stale = []
        for name, text in files.items():
            with open(os.path.join(DATA, name), encoding="utf-8", newline="") as f:
                if f.read() != text:
                    stale.append(name)
        if stale:
            print("out of date: " + ", ".join(stale))
            return 1
        return 0
    os.makedirs(DATA, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(DATA, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if args.report:
        print(report(sheet, stars, roads, boss_rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
