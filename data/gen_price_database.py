#!/usr/bin/env python3
"""Writes the SQL text of the shipped price database (tallix.mdb) and of the
empty material database (blank.mdb). Every part number, maker and price here
is made up. Run from the repository root:

    python3 data/gen_price_database.py
"""
import random

# Declared types follow the program's database layer: Text(n) as TEXT(n),
# Single as REAL, Integer as SMALLINT, Memo as LONGTEXT; text fields that
# refuse the empty string carry a CHECK.
SCHEMA = [
    'CREATE TABLE [Materials] ([Description] TEXT(255), [UnitCst] REAL, [ListCst] REAL, '
    '[Part Number] TEXT(255), [Category] TEXT(255));',
    'CREATE INDEX [Materials.Key] ON [Materials] ([Description]);',
    'CREATE TABLE [Categories] ([Category] TEXT(255));',
    "CREATE TABLE [CheckLists] ([Description] TEXT(17) CHECK ([Description] <> ''), "
    "[Item] TEXT(22) CHECK ([Item] <> ''), [Qty] SMALLINT);",
    'CREATE TABLE [FootNotes] ([FootNoteName] TEXT(255), [Description] LONGTEXT);',
    'CREATE TABLE [Material Lists] ([List Name] TEXT(255), [Description] TEXT(255), [Accessory] SMALLINT, '
    '[Tax] SMALLINT, [UnitCst] REAL, [ListCst] REAL, [ItemQty] SMALLINT, [SalePrice] REAL, '
    '[Part Number] TEXT(255), [Category] TEXT(255));',
    'CREATE TABLE [Labor Lists] ([List Name] TEXT(255), [Qtyhrs] REAL, [Description] TEXT(255), '
    '[LaborPerHour] REAL, [GrossMargin] REAL, [PriceMarkup] REAL, [LaborPrice] REAL);',
]

rng = random.Random(1907)


def q(text):
    return "'" + text.replace("'", "''") + "'"


def money(value):
    return round(value + 1e-9, 2)


def list_price(cost):
    # List prices sit 35 to 60 percent over cost and end in .25, .49, .75 or .99.
    raw = cost * rng.uniform(1.35, 1.6)
    whole = int(raw)
    cents = min((c for c in (0.25, 0.49, 0.75, 0.99) if whole + c >= raw), default=0.99)
    return money(whole + cents)


materials = []  # (description, cost, list, part, category)


def add(category, prefix, items):
    for number, (description, cost) in enumerate(items, start=1):
        part = f"{prefix}-{number:04d}"
        cost = money(cost)
        materials.append((description, cost, list_price(cost), part, category))


# Round pipe and fittings, by diameter.
sizes = [4, 5, 6, 7, 8, 9, 10, 12, 14, 16]
add("Round Duct", "RD", [(f'Round Pipe {d}"x5\' 30ga', 3.10 + d * 0.95) for d in sizes]
    + [(f'Round Pipe {d}"x5\' 26ga', 4.40 + d * 1.30) for d in sizes]
    + [(f'Adj. Elbow {d}" 90 deg', 2.20 + d * 0.62) for d in sizes]
    + [(f'Adj. Elbow {d}" 45 deg', 1.95 + d * 0.55) for d in sizes]
    + [(f'Collar w/ Damper {d}"', 2.60 + d * 0.48) for d in sizes]
    + [(f'Reducer {d}"', 2.10 + d * 0.44) for d in sizes[1:]]
    + [(f'End Cap {d}"', 1.10 + d * 0.22) for d in sizes])

add("Duct Fittings", "DF", [(f'{a}" x {b}" x {c}" Wye', 6.50 + (a + b + c) * 0.45)
                           for a, b, c in [(6, 6, 6), (8, 6, 6), (8, 8, 6), (10, 8, 8), (12, 10, 8),
                                           (12, 12, 10), (14, 12, 10), (16, 14, 12)]]
    + [(f'Register Boot {w}x{h}, {d}" Collar', 3.40 + (w + h) * 0.21 + d * 0.15)
       for w, h, d in [(10, 4, 6), (10, 6, 6), (12, 4, 6), (12, 6, 7), (14, 6, 8), (10, 8, 8), (12, 8, 8)]]
    + [(f'Rect. Duct {w}x{h} x 4\'', 9.00 + (w + h) * 0.62)
       for w, h in [(8, 8), (10, 8), (12, 8), (14, 8), (16, 8), (20, 8), (24, 10), (30, 12), (36, 14)]]
    + [(f'Rect. Elbow 90 {w}x{h}', 11.00 + (w + h) * 0.70)
       for w, h in [(8, 8), (10, 8), (12, 8), (14, 8), (16, 8), (20, 8), (24, 10)]]
    + [(f'Plenum T/O {w}x{h}, {d}"', 5.20 + d * 0.35)
       for w, h, d in [(8, 8, 6), (8, 8, 7), (10, 8, 8), (12, 8, 10), (16, 8, 12)]]
    + [("Supply Plenum 20x20x36 Galvanized", 46.00), ("Return Plenum 20x24x36 Galvanized", 52.00),
       ("Coil Transition 17.5\"", 38.50), ("Coil Transition 21\"", 42.75),
       ("Return Air Drop 16x25", 34.50), ("Filter Rack 20x25x1", 19.80), ("Filter Rack 16x25x4", 28.40)])

add("Flexible Duct", "FX", [(f'Flex Duct {d}"x25\' R-6', 24.00 + d * 4.10) for d in sizes]
    + [(f'Flex Duct {d}"x25\' R-8', 31.00 + d * 4.90) for d in sizes[:8]]
    + [(f'{d}" Flex Duct Clamp', 0.55 + d * 0.06) for d in sizes])

add("Registers & Grilles", "RG", [(f'Floor Reg. {w}x{h} Steel', 4.20 + (w * h) * 0.06)
                                  for w, h in [(2, 10), (2, 12), (4, 10), (4, 12), (4, 14), (6, 10), (6, 12)]]
    + [(f'Wall Reg. {w}x{h} 2-Way', 5.10 + (w * h) * 0.07)
       for w, h in [(10, 4), (10, 6), (12, 4), (12, 6), (14, 6), (10, 8), (12, 8), (14, 8)]]
    + [(f'Diffuser {w}x{h} 4-Way', 7.80 + (w * h) * 0.05)
       for w, h in [(6, 6), (8, 8), (10, 10), (12, 12), (14, 14)]]
    + [(f'Return Grille {w}x{h}', 6.40 + (w * h) * 0.025)
       for w, h in [(10, 10), (12, 12), (14, 14), (20, 20), (20, 25), (24, 24), (30, 20)]]
    + [(f'Filter Grille {w}x{h}', 14.50 + (w * h) * 0.04)
       for w, h in [(14, 20), (16, 25), (20, 20), (20, 25), (20, 30), (24, 24)]])

line_sets = [("1/4 x 3/8", 1.05), ("1/4 x 1/2", 1.18), ("3/8 x 3/4", 1.62), ("3/8 x 7/8", 1.89),
             ("3/8 x 1-1/8", 2.45)]
add("Refrigerant Lines", "RL", [(f'Line Set {s.replace(" ", "")} {n}\'', per * n) for s, per in line_sets
                               for n in (15, 25, 35, 50)]
    + [(f'Copper ACR {d}" x 50\'', c) for d, c in
       [("1/4", 38.0), ("3/8", 62.0), ("1/2", 88.0), ("5/8", 118.0), ("3/4", 146.0), ("7/8", 188.0)]]
    + [(f'Armaflex {d} x 6\'', c) for d, c in
       [("3/4 ID", 3.60), ("7/8 ID", 4.10), ("1-1/8 ID", 5.20)]])

add("Refrigerant & Fittings", "RF", [("R-410A, 25 lb Cylinder", 168.00),
                                     ("R-454B, 20 lb Cylinder", 214.00),
                                     ("R-32, 20 lb Cylinder", 149.00),
                                     ("R-410A, per lb", 8.75),
                                     ("R-454B, per lb", 12.40),
                                     ("Liq. Line Drier 3/8 SW", 11.30),
                                     ("Liq. Line Drier 1/4 SW", 9.85),
                                     ("Suct. Line Drier 7/8", 34.20),
                                     ("Sight Glass 3/8 SW", 18.60),
                                     ("TXV Kit 2-3 Ton", 74.00), ("TXV Kit 3.5-5 Ton", 82.00),
                                     ("Locking Valve Caps (4)", 12.90),
                                     ("Brazing Rod 15%, 1 lb", 46.00),
                                     ("Nitrogen Purge & Test", 18.00)]
    + [(f'Copper {kind} {d}', base + idx * step) for kind, base, step in
       [("Elbow 90", 0.85, 0.55), ("LR Elbow", 1.40, 0.70), ("Coupling", 0.45, 0.32),
        ("Tee", 1.10, 0.80)]
       for idx, d in enumerate(["1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1-1/8"])])

add("Thermostats & Controls", "TC", [("Thermostat Basic 1H/1C", 24.50),
                                     ("Thermostat 7-Day 1H/1C", 48.00),
                                     ("Thermostat HP 2H/2C", 72.00),
                                     ("Thermostat WiFi Touch", 118.00),
                                     ("Thermostat WiFi+Sensor", 164.00),
                                     ("Remote Indoor Sensor", 32.00), ("Outdoor Temp Sensor", 26.50),
                                     ("Zone Panel, 2 Zone", 212.00), ("Zone Panel, 4 Zone", 318.00),
                                     ("Stat Wire 18/5 x 250'", 54.00), ("Stat Wire 18/8 x 250'", 86.00),
                                     ("Outdoor Wire 18/2 250'", 48.00),
                                     ("Transformer 40 VA", 14.20), ("Fan Center Relay", 23.40),
                                     ("Time Delay Relay", 19.80), ("Condensate Safety Sw.", 16.50),
                                     ("Freeze Stat", 28.00), ("Low Ambient Control", 92.00),
                                     ("Hard Start Kit", 28.90), ("Run Capacitor 45/5 MFD", 12.60),
                                     ("Run Capacitor 40/5 MFD", 11.90), ("Run Capacitor 35/5 MFD", 11.20),
                                     ("Contactor 1 Pole 30A", 13.40), ("Contactor 2 Pole 40A", 18.90)]
    + [(f'Zone Damper {d}" Round', 68.00 + d * 4.2) for d in sizes[:8]]
    + [(f'Bypass Damper {d}"', 42.00 + d * 3.1) for d in (8, 10, 12, 14)])

add("Electrical", "EL", [(f'Fused Disconnect {a}A', c) for a, c in [(30, 21.50), (60, 27.80), (100, 64.00)]]
    + [(f'Non-Fused Disc. {a}A', c) for a, c in [(30, 12.40), (60, 16.90)]]
    + [(f'Circuit Breaker 2P {a}A', 9.20 + a * 0.15) for a in (15, 20, 25, 30, 35, 40, 50, 60)]
    + [(f'Flex Whip 3/4" x {n}\'', 9.00 + n * 1.20) for n in (4, 6, 10)]
    + [(f'Wire THHN #{g} per ft', c) for g, c in [(14, 0.14), (12, 0.21), (10, 0.34), (8, 0.62), (6, 0.98)]]
    + [(f'Romex {g}-2 w/G x 50\'', c) for g, c in [("14", 38.00), ("12", 54.00), ("10", 92.00)]]
    + [("GFCI Receptacle, WP", 28.40), ("Junction Box w/ Cover", 4.60),
       ("Time Delay Fuses, Pair", 9.40), ("Surge Protector, HVAC", 64.00),
       ("Conduit EMT 3/4\" x 10'", 8.70), ("Conduit Fittings (set)", 6.30)])

add("Condensate & Drains", "CD", [("Condensate Pump, 120V", 62.00), ("Condensate Pump, 230V", 71.00),
                                  ("Mini Split Cond. Pump", 118.00),
                                  ("Secondary Pan 24x54", 28.00), ("Secondary Pan 30x60", 34.00),
                                  ("Drain Pan Float Switch", 18.40), ("In-Line Float Switch", 22.00),
                                  ("PVC Pipe 3/4\" x 10'", 3.80), ("PVC Pipe 1\" x 10'", 5.10),
                                  ("PVC Fittings Kit 3/4\"", 9.60), ("Cond. Trap 3/4\" Clear", 8.40),
                                  ("Condensate Neutralizer", 39.00), ("PVC Cement and Primer", 11.20)])

add("Pads & Supports", "PS", [(f'Equipment Pad {w}x{l}x3', c) for w, l, c in
                              [(24, 24, 22.00), (24, 36, 28.00), (32, 32, 36.00), (36, 36, 42.00), (36, 42, 51.00),
                               (40, 40, 58.00)]]
    + [("Condenser Wall Bracket", 68.00), ("Mini Split Bracket", 46.00),
       ("Roof Curb Stand 18\"", 124.00), ("Equip. Riser Feet (4)", 24.00),
       ("Isolation Pads (4)", 16.50), ("Attic Platform Kit", 84.00),
       ("Furnace Stand, Adj.", 58.00), ("Hurricane Tie-Down Kit", 36.00)])

add("Filters", "FL", [(f'Pleated {w}x{h}x1 MERV 8', 4.10 + (w * h) * 0.006) for w, h in
                      [(14, 20), (16, 20), (16, 25), (20, 20), (20, 25), (20, 30), (24, 24)]]
    + [(f'Pleated {w}x{h}x4 MERV11', 16.00 + (w * h) * 0.02) for w, h in [(16, 25), (20, 20), (20, 25)]]
    + [("Media Cabinet 16x25", 148.00), ("Media Cabinet 20x25", 162.00),
       ("E-Air Cleaner 1400 CFM", 486.00), ("E-Air Cleaner 2000 CFM", 548.00),
       ("UV Germicidal Lamp", 212.00), ("Replacement UV Bulb", 64.00)])

add("Venting & Flue", "VF", [(f'B-Vent {d}" x {n}\'', 9.00 + d * 2.10 + n * 1.70) for d in (3, 4, 5, 6)
                             for n in (1, 2, 3, 5)]
    + [(f'B-Vent Elbow {d}" Adj.', 8.40 + d * 2.60) for d in (3, 4, 5, 6)]
    + [(f'B-Vent Roof Cap {d}"', 12.00 + d * 2.80) for d in (3, 4, 5, 6)]
    + [(f'Roof Flashing {d}"', 11.00 + d * 1.90) for d in (3, 4, 5, 6)]
    + [(f'PVC Sch 40 {d}" x 10\'', c) for d, c in [("2", 12.80), ("3", 24.60)]]
    + [("Concentric Vent Kit 2\"", 58.00), ("Concentric Vent Kit 3\"", 74.00),
       ("Sidewall Vent Term. 2\"", 26.00), ("Chimney Liner 4\" x 25'", 296.00),
       ("Draft Diverter 4\"", 22.50), ("Thimble, Wall 6\"", 19.50)])

add("Gas Piping", "GP", [(f'Black Pipe {d}" x {n}\'', c) for d, n, c in
                         [("1/2", 10, 14.50), ("3/4", 10, 18.90), ("1", 10, 27.40), ("1/2", 21, 29.00),
                          ("3/4", 21, 38.00)]]
    + [(f'Black {kind} {d}"', base + i * 0.65) for kind, base in
       [("Elbow 90", 1.40), ("Tee", 1.80), ("Union", 5.20), ("Coupling", 1.10)]
       for i, d in enumerate(["1/2", "3/4", "1"])]
    + [(f'Gas Cock {d}"', c) for d, c in [("1/2", 9.40), ("3/4", 13.60)]]
    + [(f'Gas Connector {d}"x{n}"', 12.00 + n * 0.22) for d in ("1/2",) for n in (24, 36, 48, 60)]
    + [("Sediment Trap Kit 1/2\"", 8.60), ("Pipe Dope, Gas Rated", 7.40),
       ("CSST 1/2\" x 25'", 62.00), ("CSST 3/4\" x 25'", 88.00), ("CSST Fitting 1/2\"", 14.20)])

add("Insulation & Tape", "IT", [("Foil Tape 2-1/2\" 60 yd", 11.40), ("UL-181 Tape 3\" x 60 yd", 14.80),
                                ("Duct Mastic, 1 gal", 16.90), ("Duct Mastic, 2 gal", 28.80),
                                ("Duct Wrap R-6 4' x 50'", 84.00), ("Duct Wrap R-8 4' x 50'", 112.00),
                                ("Duct Board 1\" 4'x10'", 36.00), ("Insul. Sleeve 8\" x 25'", 46.00),
                                ("Duct Ties 36\" (100)", 18.40), ("Sheet Metal Screws #8 (box of 1000)", 14.60),
                                ("Duct Seal, 1 lb", 3.20), ("Fiberglass Tape 2\"", 7.50),
                                ("Hanger Strap 3/4\" 100'", 9.80), ("Line Set Cover Kit 3\"", 54.00),
                                ("Line Set Cover Kit 4\"", 66.00), ("Wall Penetration Cover", 6.40)])

add("Humidifiers & IAQ", "HQ", [("Bypass Humidifier", 138.00),
                                ("Fan-Powered Humidifier", 226.00),
                                ("Steam Humidifier", 612.00), ("Humidifier Pad (2 pk)", 22.00),
                                ("Humidistat, Manual", 34.00), ("Saddle Valve Kit", 9.40),
                                ("Fresh Air Damper 6\"", 74.00), ("ERV Ventilator 100 CFM", 984.00),
                                ("ERV Ventilator 200 CFM", 1290.00), ("Dehumidifier 70 pint", 1180.00),
                                ("Carbon Monoxide Alarm", 28.00), ("Bath Fan 80 CFM", 64.00)])

add("Water Heater Accessories", "WH", [("Expansion Tank 2 gal", 34.00), ("Expansion Tank 4.5 gal", 52.00),
                                       ("T&P Relief Valve 3/4\"", 14.50), ("Water Heater Pan 24\"", 22.00),
                                       ("Water Heater Pan 26\"", 24.50), ("Water Heater Stand 18\"", 48.00),
                                       ("Earthquake Strap Kit", 26.00), ("Water Conn. 3/4\" x 18\"", 11.40),
                                       ("Dielectric Union 3/4\" (pair)", 16.80), ("Ball Valve 3/4\" Sweat", 12.40),
                                       ("Recirculation Pump Kit", 214.00), ("Anode Rod, Magnesium", 28.00),
                                       ("Power Vent Kit", 162.00), ("Water Htr Timer 240V", 58.00),
                                       ("Mixing Valve 3/4\"", 96.00)])

add("Hydronic & Boiler", "HB", [("Circulator 1/25 HP", 128.00), ("Circulator 1/12 HP", 174.00),
                                ("Zone Valve 3/4\"", 104.00), ("Zone Valve 1\"", 118.00),
                                ("Air Separator 1\"", 86.00), ("Pressure Reducer 1/2\"", 64.00),
                                ("Backflow Prev. 1/2\"", 52.00), ("Low Water Cut-Off", 148.00),
                                ("Baseboard, per ft", 14.20), ("Baseboard End Cap", 6.80),
                                ("PEX Tubing 1/2\" x 300'", 142.00), ("PEX Manifold, 4 Loop", 186.00),
                                ("Boiler Relief 30 psi", 22.00), ("Boiler Expansion Tank 4.4 gal", 58.00),
                                ("Aquastat Relay", 132.00)])

add("Equipment Accessories", "EA", [("Heat Strip 5 kW", 118.00), ("Heat Strip 8 kW", 142.00),
                                    ("Heat Strip 10 kW", 168.00), ("Heat Strip 15 kW", 224.00),
                                    ("Evaporator Coil 2 Ton", 468.00), ("Evaporator Coil 3 Ton", 542.00),
                                    ("Evaporator Coil 4 Ton", 618.00), ("Evaporator Coil 5 Ton", 692.00),
                                    ("LP Conversion Kit", 42.00), ("High Altitude Kit", 56.00),
                                    ("Horizontal Conv. Kit", 38.00), ("Crankcase Heater", 48.00),
                                    ("Hail Guard, Condenser", 164.00), ("Compressor Blanket", 72.00),
                                    ("Outdoor Unit Cover", 34.00), ("Mini Line Set 1/4x3/8 x 16'", 62.00),
                                    ("Mini Split Wall Sleeve", 24.00), ("Mini Split Cable 50'", 44.00)])

add("Miscellaneous", "MS", [("Permit Fee, Mechanical", 85.00), ("Permit Fee, Electrical", 65.00),
                            ("Old Equipment Disposal", 45.00), ("Refrigerant Recovery", 38.00),
                            ("Start-Up and Check-Out", 35.00), ("Crane Rental, Half Day", 420.00),
                            ("Equipment Delivery", 65.00), ("Drop Cloths & Cleanup", 12.00),
                            ("Silicone Caulk", 6.40), ("Fire Stop Sealant", 14.20),
                            ("Access Panel 14x14", 28.00), ("Access Panel 24x24", 46.00),
                            ("Attic Access Fee", 25.00), ("Duct Cleaning/System", 240.00),
                            ("Air Balance/System", 160.00), ("Load Calculation", 120.00)])

categories = sorted({m[4] for m in materials})

FOOTNOTES = [
    ("Warranty", "All equipment carries the manufacturer's standard parts warranty as listed in this proposal. "
     "Our workmanship is warranted for one full year from the date of installation."),
    ("Payment Terms", "A deposit of one third of the contract price is due upon acceptance of this proposal. "
     "The balance is due upon completion of the installation."),
    ("Price Validity", "The prices in this proposal are valid for thirty (30) days from the date shown "
     "and are subject to change thereafter."),
    ("Permits and Inspections", "All work will be performed in accordance with local codes. "
     "Permit and inspection fees are included unless noted otherwise."),
    ("Electrical Work", "Electrical work is limited to the connection of the new equipment to an existing, "
     "properly sized circuit. New circuits, panel changes or service upgrades are not included."),
    ("Exclusions", "This proposal does not include patching or painting of walls or ceilings, "
     "removal of asbestos or other hazardous materials, or work not specifically described above."),
    ("Existing Ductwork", "The existing ductwork will be reused where it is in serviceable condition. "
     "Repairs found necessary after the old equipment is removed will be quoted separately."),
    ("Removal of Old Equipment", "The existing equipment will be disconnected, removed from the premises and "
     "disposed of properly. Refrigerant will be recovered as required by law."),
    ("Scheduling", "Installation will be scheduled within ten (10) working days of acceptance, "
     "weather and equipment availability permitting."),
    ("Maintenance Agreement", "A one-year maintenance agreement with two seasonal inspections is available "
     "at a reduced rate when purchased with this installation."),
    ("Financing", "Financing is available to qualified customers. Ask your representative for current terms."),
    ("Acceptance", "The prices, specifications and conditions above are satisfactory and are hereby accepted. "
     "You are authorized to do the work as specified."),
]


def rtf(text):
    escaped = text.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}")
    return ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + escaped + "\\par\n}")


def pick(part):
    for m in materials:
        if m[3] == part:
            return m
    raise KeyError(part)


def find(description):
    for m in materials:
        if m[0] == description:
            return m
    raise KeyError(description)


MATERIAL_LISTS = {
    "Split System Changeout": [
        ("Line Set 3/8x3/4 25'", 1, 0, 1), ("Equipment Pad 36x36x3", 1, 0, 1),
        ("Fused Disconnect 60A", 1, 0, 1), ("Flex Whip 3/4\" x 6'", 1, 0, 1),
        ("Thermostat 7-Day 1H/1C", 1, 1, 1), ("Stat Wire 18/5 x 250'", 1, 0, 1),
        ("Liq. Line Drier 3/8 SW", 1, 0, 1), ("R-410A, per lb", 1, 0, 4),
        ("Cond. Trap 3/4\" Clear", 1, 0, 1), ("PVC Pipe 3/4\" x 10'", 1, 0, 2),
        ("Foil Tape 2-1/2\" 60 yd", 1, 0, 1), ("Old Equipment Disposal", 0, 0, 1),
    ],
    "Gas Furnace Installation": [
        ("Coil Transition 17.5\"", 1, 0, 1), ("B-Vent 4\" x 3'", 1, 0, 2),
        ("B-Vent Elbow 4\" Adj.", 1, 0, 2), ("Gas Connector 1/2\"x36\"", 1, 0, 1),
        ("Gas Cock 1/2\"", 1, 0, 1), ("Sediment Trap Kit 1/2\"", 1, 0, 1),
        ("Filter Rack 16x25x4", 1, 0, 1), ("Pleated 16x25x4 MERV11", 1, 1, 1),
        ("Carbon Monoxide Alarm", 1, 1, 1), ("Duct Mastic, 1 gal", 1, 0, 1),
        ("Permit Fee, Mechanical", 0, 0, 1),
    ],
}

LABOR_LISTS = {
    "Split System Installation": [
        (1.0, "Remove old condensing unit and coil", 45.0), (2.0, "Set condensing unit on pad", 45.0),
        (2.5, "Install evaporator coil and transition", 45.0), (2.0, "Run line set and braze connections", 52.0),
        (1.0, "Pressure test and evacuate system", 52.0), (1.5, "Electrical connections and disconnect", 55.0),
        (1.0, "Start-up, charge and check-out", 52.0),
    ],
    "Furnace Replacement": [
        (1.5, "Remove old furnace", 45.0), (2.0, "Set new furnace and level", 45.0),
        (1.5, "Connect gas piping and leak test", 52.0), (1.5, "Install venting", 45.0),
        (1.0, "Connect supply and return plenums", 45.0), (1.0, "Wire thermostat and controls", 52.0),
        (1.0, "Start-up, combustion test and check-out", 52.0),
    ],
}


def write_schema(out, title):
    out.write(f"-- {title}\n")
    out.write("-- Generated by data/gen_price_database.py; built with the sqlite3 tool.\n")
    out.write("BEGIN TRANSACTION;\n")
    for statement in SCHEMA:
        out.write(statement + "\n")


PROPOSAL_FLAGS = [
    "ClientFaxNumber", "ClientComment", "CompanyRepresentative", "CompanyID", "CompanyFaxNumber",
    "CompanyComment", "CompressWarranty", "CoilWarranty", "HeatExchWarranty", "MicroProcWarranty",
    "PartsWarranty", "LaborWarranty", "Capacity", "Efficiency", "CondRemoval", "SelectedOpCost",
    "ProposedOpCost", "OpCostSavings", "Height", "Length", "Width", "Weight", "ListPrice", "TotalPrice",
    "SoundLevel", "CompStartKit", "CrankcaseHeater", "PressureSwitch", "CondSupport", "Electrical",
    "RefrigTubing", "AirHandler", "AvailCooling", "Configuration", "HeatExchType", "IgnitionType",
    "ExhaustVent",
]
PROPOSAL_TAIL = [
    ("CFMRate", "REAL"), ("MainHeaderTextColor", "INTEGER"), ("MainHeaderBackColor", "INTEGER"),
    ("SecondaryHeaderTextColor", "INTEGER"), ("SecondaryHeaderBackColor", "INTEGER"),
    ("BodyTextColor", "INTEGER"), ("BodyBackColor", "INTEGER"), ("ColorGraphs", "SMALLINT"),
    ("PrintPageNumbers", "SMALLINT"), ("PrintDate", "SMALLINT"), ("PrintGraphs", "SMALLINT"),
    ("StartingPageNo", "SMALLINT"),
    ("LineSpacing", "SMALLINT"), ("PrintLogoOnTitleReport", "SMALLINT"), ("LogoFilename", "TEXT(255)"),
    ("UseCustomPageBanner", "SMALLINT"), ("BannerFilename", "TEXT(255)"), ("PrintTitleReport", "SMALLINT"),
    ("PrintSalesReport", "SMALLINT"), ("PrintOptionalAccessoriesReport", "SMALLINT"),
    ("PrintDetailedCostReport", "SMALLINT"), ("ShowDealersCost", "SMALLINT"),
    ("PrintInstallersReport", "SMALLINT"),
]


def write_proposals():
    columns = ["[FormatName] TEXT(255)"] + [f"[{name}] SMALLINT" for name in PROPOSAL_FLAGS] \
        + [f"[{name}] {kind}" for name, kind in PROPOSAL_TAIL]
    with open("data/databases/Proposals.mdb.sql", "w") as out:
        out.write("-- The proposal formats database: its two tables, no formats yet.\n")
        out.write("-- Generated by data/gen_price_database.py; built with the sqlite3 tool.\n")
        out.write("BEGIN TRANSACTION;\n")
        out.write("CREATE TABLE [ProposalFormats] (%s);\n" % ", ".join(columns))
        out.write("CREATE TABLE [Formats-Footnotes] ([FormatName] TEXT(255), [FootNoteName] TEXT(255), "
                  "[Description] LONGTEXT);\n")
        out.write("COMMIT;\n")


def main():
    write_proposals()
    with open("data/databases/blank.mdb.sql", "w") as out:
        write_schema(out, "Empty material database: the six tables, no rows.")
        out.write("COMMIT;\n")

    with open("data/databases/tallix.mdb.sql", "w") as out:
        write_schema(out, "The shipped price database: materials, categories, footnotes, "
                          "material and labor lists (fictional part numbers and prices).")
        for description, cost, listc, part, category in materials:
            out.write('INSERT INTO "Materials" VALUES (%s, %.2f, %.2f, %s, %s);\n'
                      % (q(description), cost, listc, q(part), q(category)))
        for category in categories:
            out.write('INSERT INTO "Categories" VALUES (%s);\n' % q(category))
        for name, text in FOOTNOTES:
            out.write('INSERT INTO "FootNotes" VALUES (%s, %s);\n' % (q(name), q(rtf(text))))
        for list_name, lines in MATERIAL_LISTS.items():
            for description, tax, accessory, qty in lines:
                m = find(description)
                out.write('INSERT INTO "Material Lists" VALUES (%s, %s, %d, %d, %.2f, %.2f, %d, %.2f, %s, %s);\n'
                          % (q(list_name), q(m[0]), accessory, tax, m[1], m[2], qty, money(m[2] * qty),
                             q(m[3]), q(m[4])))
        for list_name, lines in LABOR_LISTS.items():
            for hours, description, rate in lines:
                margin = 30.0
                cost = hours * rate
                price = money(cost / (1 - margin / 100))
                markup = round((price - cost) / cost * 100, 2)
                out.write('INSERT INTO "Labor Lists" VALUES (%s, %.2f, %s, %.2f, %.2f, %.2f, %.2f);\n'
                          % (q(list_name), hours, q(description), rate, margin, markup, price))
        out.write("COMMIT;\n")
    print(f"{len(materials)} materials in {len(categories)} categories")


if __name__ == "__main__":
    main()
