#!/usr/bin/env python3
"""Writes data/common/Frostel.mdb.sql: the sample manufacturer's model database
shipped with the program (a fictional maker, "Frostel Climate Systems").

Run from the repository root: python3 tools/gen_frostel.py
The output is deterministic, so the committed SQL only changes when this
script does."""

import random
import sys

OUT = "data/common/Frostel.mdb.sql"
rng = random.Random(20261214)

TABLES = {
    "AC File": [
        ("EPA", "BOOLEAN"), ("Model", "TEXT"), ("Capacity", "REAL"), ("Seer", "REAL"),
        ("DealerCost", "REAL"), ("ListPrice", "REAL"), ("Tradename", "TEXT"),
        ("Description", "TEXT"), ("Eer", "REAL"), ("Sound", "REAL"), ("COP", "REAL"),
        ("CompStartKit", "TEXT"), ("CrankcaseHeater", "TEXT"), ("CondensateRemoval", "TEXT"),
        ("HILOPressureSwitch", "TEXT"), ("HILOPressure", "TEXT"),
        ("SupportForCondenser", "TEXT"), ("Electrical", "TEXT"), ("AirHandler", "TEXT"),
        ("RefrigTubingMaxLen", "REAL"), ("Height", "REAL"), ("Length", "REAL"),
        ("Width", "REAL"), ("Weight", "REAL"), ("CompressorWarranty", "TEXT"),
        ("CoilWarranty", "TEXT"), ("PartsWarranty", "TEXT"), ("LaborWarranty", "TEXT"),
        ("Added", "TEXT"), ("Updated", "TEXT"),
    ],
    "HP File": [
        ("EPA", "BOOLEAN"), ("Model", "TEXT"), ("CoolCapacity", "REAL"), ("Seer", "REAL"),
        ("HPCap5", "REAL"), ("HSPF", "REAL"), ("DealerCost", "REAL"), ("ListPrice", "REAL"),
        ("Tradename", "TEXT"), ("Description", "TEXT"), ("Eer", "REAL"), ("Sound", "REAL"),
        ("CoolCOP", "REAL"), ("CompressorStartKit", "TEXT"), ("CompStartKit", "TEXT"),
        ("CrankcaseHeater", "TEXT"), ("CondensateRemoval", "TEXT"),
        ("HILOPressureSwitch", "TEXT"), ("HILOPressure", "TEXT"),
        ("SupportForCondenser", "TEXT"), ("Electrical", "TEXT"), ("AirHandler", "TEXT"),
        ("RefrigTubingMaxLen", "REAL"), ("Height", "REAL"), ("Width", "REAL"),
        ("Length", "REAL"), ("Weight", "REAL"), ("MicroprocWarranty", "TEXT"),
        ("CompressorWarranty", "TEXT"), ("CoilWarranty", "TEXT"), ("PartsWarranty", "TEXT"),
        ("LaborWarranty", "TEXT"), ("Added", "TEXT"), ("Updated", "TEXT"),
    ],
    "GS HP File": [
        ("EPA", "BOOLEAN"), ("Model", "TEXT"), ("CoolingCapacity", "REAL"),
        ("CoolingEER", "REAL"), ("HeatingCapacity", "REAL"), ("HSPF", "REAL"),
        ("DealerCost", "REAL"), ("ListPrice", "REAL"), ("Tradename", "TEXT"),
        ("Description", "TEXT"), ("Sound", "REAL"), ("HeatingCOP", "REAL"), ("COP", "REAL"),
        ("ARICFM", "REAL"), ("CompressorStartKit", "TEXT"), ("CompStartKit", "TEXT"),
        ("CrankcaseHeater", "TEXT"), ("CondensateRemoval", "TEXT"),
        ("HILOPressureSwitch", "TEXT"), ("HILOPressure", "TEXT"),
        ("SupportForCondenser", "TEXT"), ("Electrical", "TEXT"), ("AirHandler", "TEXT"),
        ("RefrigTubingMaxLen", "REAL"), ("Height", "REAL"), ("Width", "REAL"),
        ("Length", "REAL"), ("Weight", "REAL"), ("MicroprocWarranty", "TEXT"),
        ("CompressorWarranty", "TEXT"), ("CoilWarranty", "TEXT"), ("PartsWarranty", "TEXT"),
        ("LaborWarranty", "TEXT"), ("Added", "TEXT"), ("Updated", "TEXT"),
    ],
    "GAMA File": [
        ("EPA", "BOOLEAN"), ("Model", "TEXT"), ("Capacity", "REAL"), ("AFUE", "REAL"),
        ("CFMRate", "REAL"), ("DealerCost", "REAL"), ("ListPrice", "REAL"),
        ("Tradename", "TEXT"), ("Description", "TEXT"), ("FuelType", "INTEGER"),
        ("FurnElec", "TEXT"), ("Config", "TEXT"), ("AvailableCooling", "TEXT"),
        ("HeatExchangerType", "TEXT"), ("IgnitionSystemType", "TEXT"),
        ("ExhaustVentType", "TEXT"), ("CondensateRemoval", "TEXT"), ("Height", "REAL"),
        ("Width", "REAL"), ("Length", "REAL"), ("Weight", "REAL"),
        ("HeatExchangeWarranty", "TEXT"), ("PartsWarranty", "TEXT"),
        ("LaborWarranty", "TEXT"), ("Added", "TEXT"), ("Updated", "TEXT"),
    ],
    "WH File": [
        ("EPA", "BOOLEAN"), ("Model", "TEXT"), ("StorVol", "REAL"), ("EFF", "REAL"),
        ("DealerCost", "REAL"), ("ListPrice", "REAL"), ("Tradename", "TEXT"),
        ("Description", "TEXT"), ("FuelType", "INTEGER"), ("Added", "TEXT"),
        ("Updated", "TEXT"),
    ],
}

ROWS = {name: [] for name in TABLES}


def money(x):
    return round(x / 5.0) * 5.0 - 0.01 if x > 100 else round(x, 2)


def date():
    y = rng.choice([2023, 2024, 2025])
    return "%04d-%02d-%02d" % (y, rng.randint(1, 12), rng.randint(1, 28))


def warranty(years):
    return "%d Years" % years if years != 1 else "1 Year"


def electrical(tons):
    volts = "208/230V 1Ph 60Hz"
    mca = round(tons * 6.2 + rng.uniform(-1.5, 1.5), 1)
    return "%s MCA %.1f" % (volts, mca)


TONS = [1.5, 2, 2.5, 3, 3.5, 4, 5]


def add(table, **values):
    ROWS[table].append(values)


# Air conditioners: four lines across seven sizes, plus the older low-efficiency line.
ac_lines = [
    ("FAC10", "Frostel Basic 10", 10.0, 0.80, "Standard"),
    ("FAC11", "Frostel Basic 11", 11.5, 0.86, "Standard"),
    ("FAC13", "Frostel Comfort 13", 13.0, 1.00, "Standard"),
    ("FAC14", "Frostel Comfort 14", 14.0, 1.10, "Standard"),
    ("FAC16", "Frostel Quiet 16", 16.0, 1.32, "Two-stage"),
    ("FAC18", "Frostel Quiet 18", 18.0, 1.55, "Two-stage"),
    ("FAC20", "Frostel Summit 20", 20.0, 1.90, "Variable-speed"),
]
for prefix, trade, seer, factor, stage in ac_lines:
    for tons in TONS:
        for rev in ("A", "B"):
            if rev == "B" and rng.random() < 0.45:
                continue
            cap = tons * 12.0
            s = round(seer + rng.choice([0.0, 0.0, 0.5, -0.1 if seer == 12.0 else 0.0]), 1)
            cost = money((900 + tons * 310) * factor * rng.uniform(0.96, 1.05))
            add("AC File",
                Model="%s-%03d%s" % (prefix, int(cap), rev),
                Capacity=cap, Seer=s, DealerCost=cost, ListPrice=money(cost * rng.uniform(1.38, 1.52)),
                Tradename=trade,
                Description="%s SEER %s split air conditioner, %g ton" % (s, stage.lower(), tons),
                Eer=round(s * 0.84, 1), Sound=round(rng.uniform(66, 76) - (seer - 13) * 0.8, 1),
                COP=round(s * 0.84 / 3.412, 2),
                CompStartKit=rng.choice(["Factory installed", "Optional FSK-1", "Not required"]),
                CrankcaseHeater=rng.choice(["Standard", "Optional CCH-40", "Not required"]),
                CondensateRemoval=rng.choice(["Gravity drain", "Pump kit CP-2 optional"]),
                HILOPressureSwitch="High and low" if seer >= 14 else "High only",
                HILOPressure="High and low" if seer >= 14 else "High only",
                SupportForCondenser=rng.choice(["Composite pad", "Wall brackets WB-3", "Roof rails"]),
                Electrical=electrical(tons),
                AirHandler="FAH-%03d%s" % (int(cap), "V" if stage == "Variable-speed" else "M"),
                RefrigTubingMaxLen=float(rng.choice([50, 75, 100, 150])),
                Height=round(24 + tons * 4 + rng.uniform(0, 2), 1), Length=round(29 + tons * 1.5, 1),
                Width=round(29 + tons * 1.5, 1), Weight=round(120 + tons * 28 + rng.uniform(-5, 5)),
                CompressorWarranty=warranty(10 if seer >= 14 else 5),
                CoilWarranty=warranty(10 if seer >= 16 else 5),
                PartsWarranty=warranty(10 if seer >= 13 else 5),
                LaborWarranty=warranty(1 if seer < 16 else 2),
                Added=date(), Updated=date())

# Heat pumps.
hp_lines = [
    ("FHP10", "Frostel Basic HP", 10.0, 6.6, 0.90),
    ("FHP13", "Frostel Comfort HP 13", 13.0, 7.7, 1.05),
    ("FHP14", "Frostel Comfort HP 14", 14.0, 8.2, 1.15),
    ("FHP16", "Frostel Quiet HP 16", 16.0, 9.0, 1.40),
    ("FHP18", "Frostel Quiet HP 18", 18.0, 9.6, 1.62),
    ("FHP21", "Frostel Summit HP 21", 21.0, 10.2, 2.05),
]
for prefix, trade, seer, hspf, factor in hp_lines:
    for tons in TONS:
        for rev in ("A", "B"):
            if rev == "B" and rng.random() < 0.5:
                continue
            cap = tons * 12.0
            h = round(hspf + rng.choice([0.0, 0.2, -0.2]), 1)
            if prefix == "FHP10" and rev == "B":
                h = 7.0  # a few basic units reach exactly the heating threshold
            cost = money((1150 + tons * 360) * factor * rng.uniform(0.96, 1.05))
            mw = warranty(5) if seer >= 16 else None
            add("HP File",
                Model="%s-%03d%s" % (prefix, int(cap), rev),
                CoolCapacity=cap, Seer=seer, HPCap5=round(cap * rng.uniform(0.92, 1.0), 1), HSPF=h,
                DealerCost=cost, ListPrice=money(cost * rng.uniform(1.38, 1.5)), Tradename=trade,
                Description="%g SEER / %g HSPF split heat pump, %g ton" % (seer, h, tons),
                Eer=round(seer * 0.83, 1), Sound=round(rng.uniform(67, 77) - (seer - 13) * 0.7, 1),
                CoolCOP=round(seer * 0.83 / 3.412, 2),
                CompressorStartKit=rng.choice(["Factory installed", "Optional FSK-1"]),
                CompStartKit=rng.choice(["Factory installed", "Optional FSK-1"]),
                CrankcaseHeater="Standard",
                CondensateRemoval=rng.choice(["Gravity drain", "Pump kit CP-2 optional"]),
                HILOPressureSwitch="High and low", HILOPressure="High and low",
                SupportForCondenser=rng.choice(["Composite pad", "Wall brackets WB-3"]),
                Electrical=electrical(tons),
                AirHandler="FAH-%03d%s" % (int(cap), "V" if seer >= 18 else "M"),
                RefrigTubingMaxLen=float(rng.choice([50, 75, 100])),
                Height=round(26 + tons * 4 + rng.uniform(0, 2), 1), Width=round(30 + tons * 1.5, 1),
                Length=round(30 + tons * 1.5, 1), Weight=round(135 + tons * 30 + rng.uniform(-5, 5)),
                MicroprocWarranty=mw,
                CompressorWarranty=warranty(10), CoilWarranty=warranty(10 if seer >= 14 else 5),
                PartsWarranty=warranty(10), LaborWarranty=warranty(2 if seer >= 18 else 1),
                Added=date(), Updated=date())

# Ground-source heat pumps.
gs_lines = [
    ("FGS3", "Frostel Terra 3", 14.1, 3.4, 0.95, 3.1),
    ("FGS4", "Frostel Terra 4", 17.5, 3.9, 1.20, 3.6),
    ("FGS5", "Frostel Terra 5", 21.0, 4.3, 1.45, 4.1),
    ("FGS2", "Frostel Terra Classic", 12.8, 2.7, 0.85, 2.9),
]
for prefix, trade, eer, cop, factor, hcop in gs_lines:
    for tons in [2, 2.5, 3, 3.5, 4, 5, 6]:
        cap = tons * 12.0
        e = round(eer + rng.choice([0.0, 0.4, -0.3]), 1)
        c = round(cop + rng.choice([0.0, 0.1, -0.1]), 1)
        hs = round(c * 3.412 * 0.62, 1)
        cost = money((2600 + tons * 820) * factor * rng.uniform(0.96, 1.04))
        add("GS HP File",
            Model="%s-%03d" % (prefix, int(cap)),
            CoolingCapacity=cap, CoolingEER=e, HeatingCapacity=round(cap * 0.78, 1), HSPF=hs,
            DealerCost=cost, ListPrice=money(cost * rng.uniform(1.35, 1.45)), Tradename=trade,
            Description="%g EER geothermal water-to-air heat pump, %g ton" % (e, tons),
            Sound=round(rng.uniform(52, 60), 1), HeatingCOP=hcop, COP=c,
            ARICFM=float(int(cap / 12 * 400)),
            CompressorStartKit="Factory installed", CompStartKit="Factory installed",
            CrankcaseHeater="Not required", CondensateRemoval="Internal trap, gravity drain",
            HILOPressureSwitch="High and low", HILOPressure="High and low",
            SupportForCondenser="Indoor unit, vibration pad",
            Electrical=electrical(tons), AirHandler="Integral blower",
            RefrigTubingMaxLen=0.0,
            Height=round(44 + tons * 2, 1), Width=round(22 + tons, 1), Length=round(30 + tons * 2, 1),
            Weight=round(230 + tons * 45 + rng.uniform(-8, 8)),
            MicroprocWarranty=warranty(10), CompressorWarranty=warranty(10),
            CoilWarranty=warranty(10), PartsWarranty=warranty(10),
            LaborWarranty=warranty(5 if prefix != "FGS2" else 1),
            Added=date(), Updated=date())

# Furnaces (fuel codes 1 to 4) and boilers (5 to 8).
FURNACE_FUELS = {1: "Oil", 2: "Gas", 3: "Gas/Propane", 4: "Propane"}
furnace_lines = [
    ("FGF80", "Frostel Heatline 80", 80.0, 2, "Single-stage", "Hot surface", "Category I metal vent", "None required"),
    ("FGF92", "Frostel Heatline 92", 92.1, 3, "Two-stage", "Hot surface", "PVC two-pipe", "Condensate trap, drain to floor"),
    ("FGF96", "Frostel Heatline 96", 96.0, 2, "Modulating", "Hot surface", "PVC two-pipe", "Condensate trap, pump optional"),
    ("FGF89", "Frostel Heatline 89", 89.0, 2, "Single-stage", "Direct spark", "PVC single-pipe", "Condensate trap"),
    ("FOF83", "Frostel Oilmaster 83", 83.0, 1, "Single-stage", "Interrupted electronic", "Chimney", "None required"),
    ("FOF90", "Frostel Oilmaster 90", 90.0, 1, "Two-stage", "Interrupted electronic", "Direct vent", "Condensate neutraliser"),
    ("FPF95", "Frostel Propane 95", 95.0, 4, "Two-stage", "Hot surface", "PVC two-pipe", "Condensate trap"),
    ("FPF80", "Frostel Propane 80", 80.0, 4, "Single-stage", "Hot surface", "Category I metal vent", "None required"),
]
for prefix, trade, afue, fuel, stage, ignition, vent, cond in furnace_lines:
    for mbh in [40, 60, 80, 100, 120]:
        for config in ("Upflow", "Downflow", "Horizontal"):
            if config != "Upflow" and rng.random() < 0.55:
                continue
            cost = money((520 + mbh * 6.5) * (1 + (afue - 80) * 0.045) * rng.uniform(0.95, 1.05))
            add("GAMA File",
                Model="%s-%03d%s" % (prefix, mbh, config[0]),
                Capacity=float(mbh), AFUE=afue, CFMRate=float(int(mbh / 20.0 * 400)),
                DealerCost=cost, ListPrice=money(cost * rng.uniform(1.4, 1.55)), Tradename=trade,
                Description="%g%% AFUE %s %s furnace, %d MBH" % (afue, stage.lower(), FURNACE_FUELS[fuel].lower(), mbh),
                FuelType=fuel, FurnElec="No", Config=config,
                AvailableCooling="Up to %g tons" % (min(5, mbh / 20.0)),
                HeatExchangerType="Primary and secondary" if afue >= 90 else "Tubular aluminised steel",
                IgnitionSystemType=ignition, ExhaustVentType=vent, CondensateRemoval=cond,
                Height=40.0 if config != "Horizontal" else 20.0,
                Width=float(14 + (mbh // 40) * 3.5), Length=29.5,
                Weight=float(round(95 + mbh * 0.55)),
                HeatExchangeWarranty="Lifetime" if afue >= 90 else warranty(20),
                PartsWarranty=warranty(10), LaborWarranty=warranty(1),
                Added=date(), Updated=date())

boiler_lines = [
    ("FOB84", "Frostel Hydra Oil 84", 84.0, 5, "Cast iron sectional", "Interrupted electronic", "Chimney"),
    ("FOB87", "Frostel Hydra Oil 87", 87.0, 5, "Cast iron sectional", "Interrupted electronic", "Direct vent"),
    ("FGB82", "Frostel Hydra 82", 82.0, 6, "Cast iron sectional", "Intermittent pilot", "Category I metal vent"),
    ("FGB95", "Frostel Hydra Condensing 95", 95.0, 6, "Stainless steel fire tube", "Direct spark", "PVC two-pipe"),
    ("FDB85", "Frostel Hydra Dual 85", 85.0, 7, "Cast iron sectional", "Direct spark", "Category I metal vent"),
    ("FPB92", "Frostel Hydra Propane 92", 92.0, 8, "Stainless steel fire tube", "Direct spark", "PVC two-pipe"),
    ("FPB83", "Frostel Hydra Propane 83", 83.0, 8, "Cast iron sectional", "Intermittent pilot", "Category I metal vent"),
]
BOILER_FUELS = {5: "Oil", 6: "Gas", 7: "Gas/Propane", 8: "Propane"}
for prefix, trade, afue, fuel, hx, ignition, vent in boiler_lines:
    for mbh in [50, 75, 100, 125, 150, 200]:
        a = round(afue + rng.choice([0.0, 0.0, 0.4]), 1)
        cost = money((1400 + mbh * 11) * (1 + (afue - 80) * 0.05) * rng.uniform(0.95, 1.05))
        add("GAMA File",
            Model="%s-%03d" % (prefix, mbh),
            Capacity=float(mbh), AFUE=a, CFMRate=None,
            DealerCost=cost, ListPrice=money(cost * rng.uniform(1.4, 1.5)), Tradename=trade,
            Description="%g%% AFUE %s hot-water boiler, %d MBH" % (a, BOILER_FUELS[fuel].lower(), mbh),
            FuelType=fuel, FurnElec="No", Config="Floor standing" if mbh > 75 or "Oil" in trade else "Wall hung",
            AvailableCooling="None",
            HeatExchangerType=hx, IgnitionSystemType=ignition, ExhaustVentType=vent,
            CondensateRemoval="Condensate neutraliser" if a >= 90 else "None required",
            Height=float(34 + mbh // 25), Width=float(16 + mbh // 20), Length=28.0,
            Weight=float(round(160 + mbh * 1.9 if hx.startswith("Cast") else 90 + mbh * 0.6)),
            HeatExchangeWarranty="Lifetime" if hx.startswith("Cast") else warranty(15),
            PartsWarranty=warranty(5), LaborWarranty=warranty(1),
            Added=date(), Updated=date())

# Water heaters: codes 1 natural gas, 2 propane, 3 either, 4 fuel oil, 5 electric.
wh_lines = [
    ("FWG", "Frostel AquaGas", 1, 62.0, 1.0, [30, 40, 50, 75]),
    ("FWC", "Frostel AquaGas Condensing", 1, 94.0, 2.1, [50, 75, 100]),
    ("FWP", "Frostel AquaPro Propane", 2, 64.0, 1.1, [30, 40, 50]),
    ("FWD", "Frostel AquaDual", 3, 67.0, 1.25, [40, 50, 75]),
    ("FWO", "Frostel AquaOil", 4, 58.0, 1.6, [30, 32, 50]),
    ("FWE", "Frostel AquaElectric", 5, 92.0, 0.75, [30, 40, 50, 80]),
    ("FWH", "Frostel AquaHeatPump", 5, 95.0, 2.4, [50, 65, 80]),
]
WH_FUELS = {1: "natural gas", 2: "propane", 3: "natural gas or propane", 4: "fuel oil", 5: "electric"}
for prefix, trade, fuel, eff, factor, sizes in wh_lines:
    for gal in sizes:
        for rev in ("T", "S"):
            if rev == "S" and rng.random() < 0.5:
                continue
            e = round(eff + rng.choice([0.0, 0.5, -0.5]), 1)
            cost = money((310 + gal * 6.0) * factor * rng.uniform(0.95, 1.05))
            add("WH File",
                Model="%s-%03d%s" % (prefix, gal, rev),
                StorVol=float(gal), EFF=e, DealerCost=cost,
                ListPrice=money(cost * rng.uniform(1.45, 1.6)), Tradename=trade,
                Description="%d gallon %s %s water heater" % (gal, WH_FUELS[fuel], "tall" if rev == "T" else "short"),
                FuelType=fuel, Added=date(), Updated=date())


def epa(table, r):
    def ge(key, limit):
        v = r.get(key)
        return v is not None and v >= limit
    if table == "AC File":
        return ge("Seer", 12)
    if table == "HP File":
        return ge("HSPF", 7)
    if table == "GS HP File":
        return ge("HSPF", 7) and ge("CoolingEER", 13) and ge("COP", 2.8)
    if table == "GAMA File":
        f = r.get("FuelType")
        return f is not None and ((ge("AFUE", 90) and f <= 4) or (ge("AFUE", 85) and f > 4))
    return ge("EFF", 90)


def literal(v):
    if v is None:
        return "NULL"
    if isinstance(v, bool):
        return "-1" if v else "0"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        return repr(round(v, 2))
    return "'" + str(v).replace("'", "''") + "'"


def main():
    out = []
    out.append("-- Frostel Climate Systems: sample manufacturer's equipment model database.")
    out.append("-- Generated by tools/gen_frostel.py; built into Frostel.mdb with the sqlite3 tool.")
    out.append("BEGIN TRANSACTION;")
    out.append('CREATE TABLE "Header" ("ManufName" TEXT, "Description" TEXT, "Version" TEXT);')
    out.append("INSERT INTO \"Header\" VALUES ('Frostel Climate Systems', "
               "'Residential cooling, heating and water heating equipment', '2026.1');")
    for table, columns in TABLES.items():
        cols = ", ".join('"%s" %s' % (c, t) for c, t in columns)
        out.append('CREATE TABLE "%s" (%s);' % (table, cols))
        names = ", ".join('"%s"' % c for c, _ in columns)
        for r in ROWS[table]:
            r = dict(r)
            r["EPA"] = epa(table, r)
            values = ", ".join(literal(r.get(c)) for c, _ in columns)
            out.append('INSERT INTO "%s" (%s) VALUES (%s);' % (table, names, values))
    out.append("COMMIT;")
    with open(sys.argv[1] if len(sys.argv) > 1 else OUT, "w") as f:
        f.write("\n".join(out) + "\n")
    for table in TABLES:
        print(table, len(ROWS[table]), "rows,", sum(1 for r in ROWS[table] if epa(table, r)), "EPA")


if __name__ == "__main__":
    main()
