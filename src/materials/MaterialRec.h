#pragma once

#include "values/Values.h"

#include "values/FixedText.h"

#include <QtGlobal>

// One material or accessory line: an entry of the material database in
// memory, a line of the project's materials and of the material-list editor.
// A line is selected when ItemQty is 1 or more.
struct MaterialRec
{
    FixedText<255> Category; // not kept in the project file
    qint16 Accessory = 0;    // 1 = optional accessory, 0 = material of the job
    qint16 ItemQty = 0;
    FixedText<22> Description; // lines are matched by it (trimmed)
    FixedText<35> PartNumber;
    qint16 Tax = 0;            // 1 = taxable
    Money UnitCst = 0.0;      // dealer cost of one unit
    Money ListCst = 0.0;      // list price of one unit
    double GrossMargin = 0.0;  // percent
    double PriceMarkup = 0.0;  // percent
    double ListDiscount = 0.0; // percent
    Money SalePrice = 0.0;    // sale price of the whole line

    bool operator==(const MaterialRec&) const = default;
};

// A line that names no material at all: no description, no part number and
// no cost (such as the empty rows that pad a short list to a page). A material
// that only lacks a description is no blank line.
inline bool IsBlankMaterialLine(const MaterialRec& line)
{
    return line.Description.isBlank() && line.PartNumber.isBlank() && line.UnitCst == 0.0 &&
           line.ListCst == 0.0;
}
