/*
 * Fills a project with made-up values that come out the same on each run, so a job written and
 * read back can be compared with a second one filled the same way. FillFullProject works through
 * the document record by record, taking its texts from FullWidthText and most of its prices from
 * FractionalPrice. Both turn a seed into a value and keep no state. The seeds come from one
 * running counter, except in the material lines, which use their own index, so the order of the
 * assignments is part of the data.
 */
#pragma once

#include "project/Project.h"

#include <QString>

// A project with every field set: texts at their full widths, Booleans, negative
// and fractional prices, five systems with all three units, 1000 material
// lines, 15 labour lines and footnotes in both lists. Shared by the tests and
// the benchmark.
inline QString FullWidthText(int width, int seed)
{
    // The letters run on from the seed and wrap after Z, so seeds 26 apart give the same text. The
    // seed must not be negative, since the remainder would then fall below 'A'. Width 5 with seed
    // 1 gives B, three special characters, then F.
    QString text;
    text.reserve(width);
    for (int i = 0; i < width; ++i)
        text += QChar(u'A' + (seed + i) % 26);
    // Characters beyond Latin-1 and the SQL quote must survive unchanged.
    if (width > 4) {
        // Characters are replaced in place, so the text keeps its width. A text of four or fewer
        // stays plain letters, as position 3 would otherwise be its last character or lie past its
        // end.
        text[1] = QChar(u'\'');
        text[2] = QChar(0x00E9);
        text[3] = QChar(0x20AC);
    }
    return text;
}

// Seeds divisible by 3 come out negative: seed 1 gives 10.38, seed 3 gives -31.12 and seed 0 gives
// -0.01, so no seed from 0 up gives zero. In a double field the value is still the float's
// rounding, so compare it with this function's result and not with the decimal.
inline float FractionalPrice(int seed)
{
    // Negative and fractional values that a float holds exactly and inexactly.
    return (seed % 3 == 0 ? -1.0F : 1.0F) * (static_cast<float>(seed) * 10.37F + 0.01F);
}

// Only the two footnote lists are emptied first. A member not assigned here, such as a material
// line's Category, keeps what the document held, so start from a fresh ProjectDocument.
inline void FillFullProject(ProjectDocument& doc)
{
    int seed = 1;
    // Each call hands out the next seed, so neighbouring fields differ and a swap of two of them
    // shows. A call added, removed or moved changes the values of what is filled after it, apart
    // from the material lines.
    const auto next = [&seed]() { return seed++; };

    GPDProjectRec& p = doc.GPDProjectFormat;
    p.ProgramVersion = QStringLiteral("1.0.0");
    p.Title = FullWidthText(40, next());
    p.DesignedBy = FullWidthText(40, next());
    p.Date = FullWidthText(40, next());
    p.DefaultDB =
        QStringLiteral("/home/user/") + FullWidthText(244, next()); // a long path, 255 characters
    p.Comment = FullWidthText(200, next());
    p.ProjectPrintComment = 1;
    p.LaborRate = 47.125F;
    p.TaxLabor = false;
    p.SingleProposalType = true;
    p.ImportGPD = 1;
    p.ImportGPD_FName = FullWidthText(40, next()); // the file holds 40 characters

    GPDClientRec& c = doc.GPDClientFormat;
    c.Name = FullWidthText(40, next());
    c.Address = FullWidthText(40, next());
    c.CityStateZip = FullWidthText(40, next());
    c.Phone = FullWidthText(40, next());
    c.Fax = FullWidthText(40, next());
    c.Comment = FullWidthText(200, next());
    c.ClientPrintComment = 1;

    GPDCompanyRec& m = doc.GPDCompanyFormat;
    m.Name = FullWidthText(40, next());
    m.Representative = FullWidthText(40, next());
    m.CompanyIDNumber = FullWidthText(40, next());
    m.Address = FullWidthText(40, next());
    m.CityStateZip = FullWidthText(40, next());
    m.Phone = FullWidthText(40, next());
    m.Fax = FullWidthText(40, next());
    m.Comment = FullWidthText(200, next());
    m.CompanyPrintComment = 1;

    // The record is walked as a row of doubles, which relies on ModelDealerCost being its first
    // member. It gets seed 21, hence -217.78.
    double* quotes = &doc.SystemQuotes.ModelDealerCost;
    // A member added or removed stops the build here, so that the 40 in the loop is changed along
    // with it. Only the size is compared, not the order or the types.
    static_assert(sizeof(SystemQuotesRec) == 40 * sizeof(double));
    for (int i = 0; i < 40; ++i)
        quotes[i] = FractionalPrice(next());
    // A "Profit (%)" the job can price with: one of 100 or more keeps the
    // job's total at the next change, and says so.
    doc.SystemQuotes.TotalGrossMargin = 12.375;

    for (int i = 0; i < NumberOfSystems; ++i) {
        SystemInfoRec& s = doc.SystemInfo[i];
        s.CLGOpCostforSystem = FractionalPrice(next());
        // The three selections of a system differ, and each kind of unit goes through 0 to 4 over
        // the five systems: cooling holds 1, 2, 3, 4, 0 and heating 2, 3, 4, 0, 1.
        s.CLGSystemSelected = static_cast<qint16>((i + 1) % 5);
        s.CLGProposedOpCost = FractionalPrice(next());
        s.CLGOpCostSavings = FractionalPrice(next());
        s.HTGOpCostforSystem = FractionalPrice(next());
        s.HTGSystemSelected = static_cast<qint16>((i + 2) % 5);
        s.HTGProposedOpCost = FractionalPrice(next());
        s.HTGOpCostSavings = FractionalPrice(next());
        s.WHOpCostforSystem = FractionalPrice(next());
        s.WHSystemSelected = static_cast<qint16>((i + 3) % 5);
        s.WHProposedOpCost = FractionalPrice(next());
        s.WHOpCostSavings = FractionalPrice(next());

        ModelInfoRec& mi = doc.ModelInfo[i];
        // The order of this table decides which seed each price gets. The list prices are left out
        // because they depend on the sale price and the discount.
        double* prices[] = {
            &mi.CLGModelDealerCost,     &mi.CLGModelDealerOverride, &mi.CLGModelGrossMargin,
            &mi.CLGModelPriceMarkup,    &mi.CLGSalePrice,           &mi.HTGModelDealerCost,
            &mi.HTGModelDealerOverride, &mi.HTGModelGrossMargin,    &mi.HTGModelPriceMarkup,
            &mi.HTGSalePrice,           &mi.WHModelDealerCost,      &mi.WHModelDealerOverride,
            &mi.WHModelGrossMargin,     &mi.WHModelPriceMarkup,     &mi.WHSalePrice};
        for (double* price : prices)
            *price = FractionalPrice(next());
        mi.CLGModelListDiscount = 12.5F;
        mi.HTGModelListDiscount = 100.0F;
        mi.WHModelListDiscount = -7.25F;
        // Has to follow the sale prices and discounts set above. The discounts are an ordinary
        // one, a full one and one below zero; at 100 there is no list price to divide out, and
        // CalcLDPrice gives 0.
        CalcModelLDPrices(mi);

        CLGModelRec& clg = doc.CLGModelData[i];
        // The prefix is 12 characters, so with 243 more the path is 255 long, the same as
        // DefaultDB.
        clg.DB = QStringLiteral("/opt/models/") + FullWidthText(243, next());
        clg.Manuf = FullWidthText(50, next());
        clg.ModelNum = FullWidthText(35, next());
        clg.ModelType = FullWidthText(50, next());
        clg.ModelQty = static_cast<qint16>(i + 1);
        clg.ModelDesc = FullWidthText(50, next());
        clg.Cap = 36.5F;
        clg.EFF = 13.25F;
        clg.HeatingCapacity = FractionalPrice(next());
        clg.AirHandler = FullWidthText(35, next());
        clg.SoundLevel = 71.3F;
        clg.CompressorStartKit = FullWidthText(35, next());
        clg.CrankcaseHeater = FullWidthText(35, next());
        clg.CondensateRemoval = FullWidthText(35, next());
        clg.HILOPressure = FullWidthText(35, next());
        clg.SupportForCondenser = FullWidthText(35, next());
        clg.Electrical = FullWidthText(35, next());
        clg.RefrigTubingMaxLen = 150.0F;
        clg.Height = 31.3F;
        clg.Length = 31.2F;
        clg.Width = 29.9F;
        clg.Weight = 157.0F + static_cast<float>(i);
        clg.WarrantyOnMicropoc = FullWidthText(35, next());
        clg.CompressorWarranty = FullWidthText(35, next());
        clg.Parts = FullWidthText(35, next());
        clg.Coil = FullWidthText(35, next());
        clg.Labor = FullWidthText(35, next());
        clg.Notes = FullWidthText(250, next());

        HTGModelRec& htg = doc.HTGModelData[i];
        htg.DB = QStringLiteral("/opt/models/") + FullWidthText(243, next());
        htg.Manuf = FullWidthText(50, next());
        htg.ModelType = FullWidthText(50, next());
        htg.ModelNum = FullWidthText(35, next());
        // Heating quantities run from -1 to -5, cooling ones from 1 to 5, so the sign of a stored
        // quantity is covered too.
        htg.ModelQty = static_cast<qint16>(-i - 1);
        htg.ModelDesc = FullWidthText(50, next());
        htg.SoundLevel = 55.5F;
        htg.Cap = 80.0F;
        htg.EFF = 95.1F;
        htg.ElecBackup = 10.0F;
        htg.Configuration = FullWidthText(35, next());
        htg.FuelType = FullWidthText(35, next());
        htg.HeatExchangerType = FullWidthText(35, next());
        htg.CondensateRemoval = FullWidthText(35, next());
        htg.IgnitionSystemType = FullWidthText(35, next());
        htg.ExhaustVentType = FullWidthText(35, next());
        htg.CFMRate = 1200.0F;
        htg.Height = 40.0F;
        htg.Length = 28.5F;
        htg.Width = 17.5F;
        htg.Weight = 130.25F;
        htg.WarrantyOnHeatExchanger = FullWidthText(35, next());
        htg.Parts = FullWidthText(35, next());
        htg.Labor = FullWidthText(35, next());
        htg.Notes = FullWidthText(250, next());

        WHModelRec& wh = doc.WHModelData[i];
        wh.DB = QStringLiteral("/opt/models/") + FullWidthText(243, next());
        wh.Manuf = FullWidthText(50, next());
        wh.ModelType = FullWidthText(50, next());
        wh.ModelNum = FullWidthText(35, next());
        // The largest value a qint16 holds.
        wh.ModelQty = 32767;
        wh.ModelDesc = FullWidthText(50, next());
        wh.StorVol = 50.0F;
        wh.EFF = 0.62F;
        wh.FuelType = FullWidthText(35, next());
        wh.Height = 60.0F;
        wh.Length = 22.0F;
        wh.Width = 22.0F;
        wh.Weight = 140.0F;
        wh.Parts = FullWidthText(35, next());
        wh.Labor = FullWidthText(35, next());
        wh.Notes = FullWidthText(250, next());
        wh.WHIsHydroAirComponent = 1;
    }

    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        MaterialRec& line = doc.Materials[i];
        line.Accessory = static_cast<qint16>(i % 2);
        line.ItemQty = static_cast<qint16>(1 + i % 50);
        // Seeded by the line's index, so the number of material lines can change without moving
        // the seeds of the labour lines and footnotes. Texts repeat every 26 lines; the prices
        // tell such lines apart.
        line.Description = FullWidthText(22, i);
        line.PartNumber = FullWidthText(35, i + 7);
        // Halving the index first lets Tax and Accessory go through all four combinations in every
        // four lines: 0/0, 0/1, 1/0, 1/1.
        line.Tax = static_cast<qint16>((i / 2) % 2);
        line.UnitCst = FractionalPrice(i);
        line.ListCst = FractionalPrice(i + 1);
        line.GrossMargin = 25.5F;
        line.PriceMarkup = -3.75F;
        line.ListDiscount = 10.0F;
        line.SalePrice = FractionalPrice(i + 2);
    }
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        LaborListItem& row = doc.Labor[i];
        row.QtyHrs = 0.5F + static_cast<float>(i);
        row.LaborDescription = FullWidthText(50, next());
        row.LaborPerHour = 42.75F;
        // Cost and price are drawn apart from hours, rate and margin, so these rows do not add up
        // as a priced line would.
        row.LaborCost = FractionalPrice(next());
        row.GrossMargin = 30.0F;
        row.PriceMarkup = 42.86F;
        row.LaborPrice = FractionalPrice(next());
    }

    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Footnote <$$$$> \\b %1\\b0\\par}");
    // Entries already in the list would otherwise come ahead of these and no longer match the
    // count.
    doc.FootNotes.clear();
    for (int i = 0; i < 4; ++i)
        doc.FootNotes.push_back({FullWidthText(255, next()), rtf.arg(i)});
    // The count covers the filled footnotes only; the blank entry added next lies past it, so the
    // list holds five.
    doc.NumOfFootnotes = 4;
    doc.FootNotes.emplace_back();
    doc.AccRptFootNotes.clear();
    for (int i = 0; i < 3; ++i)
        doc.AccRptFootNotes.push_back({FullWidthText(255, next()), rtf.arg(100 + i)});
    // Counted like the three before it, which makes four: a footnote with a name but no text is
    // still a footnote.
    doc.AccRptFootNotes.push_back({FullWidthText(10, next()), QString()}); // an empty footnote text
    doc.NumOfAccRptFootnotes = 4;
    doc.AccRptFootNotes.emplace_back();
}
