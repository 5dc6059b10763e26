#pragma once

#include "foreign/DosPriceFiles.h"
#include "foreign/DosProjectFile.h"
#include "project/Project.h"

#include <QString>

#include <vector>

struct UserCompanyFormat;

// Turning a project of the earlier DOS edition into a project of this
// program, in memory. Only the fields the DOS file holds are written; every
// other field of the document keeps its value (the callers start from
// new-project values).

// The project, client and company blocks, the cooling and heating units of
// systems 1 to 3 with their prices and operating costs, the price totals,
// material lines and labour lines of DOS system 1 and the project-wide
// accessory lines. Material lines with a quantity above 0 are packed from
// entry 0 without gaps: the system's lines first, then the accessories.
// A labour line with a cost or price but no hours comes in as one hour at its
// cost, its price as it was. A unit with a model counts at least once. The
// default model database, a maker's name in the DOS file, is taken only as
// the model database of that name in the common folder, when it is there.
// The units' list prices are derived afterwards by the caller, and the price
// totals taken from DOS system 1 replaced by the ones the program derives from
// the converted units and lines.
void ApplyDosProject(ProjectDocument& document, const DosProjectFile& dos,
                     const UserCompanyFormat& company);

// A DOS footnote as one text: its 14 lines of 76 characters, trailing blanks
// kept, joined by carriage returns.
QString DosFootnoteText(const DosFootnoteRecord& footnote);

// The DOS edition's markers in a footnote text made into the program's
// placeholders: every run of ten "$" becomes "<$$$$>"; the first "PAGE" becomes
// "<PAGE>" unless it begins the text or a "<PAGE>" stands before it; the first
// "STOP" under the same rule ends the text with "<STOP>". Matching is exact
// and case-sensitive.
QString ReplaceDosPlaceholders(const QString& text);

// Both footnote lists from the footnote numbers of the DOS project (number n
// is record n of the footnote file, from 1): each list is made anew and holds,
// in order and without gaps, one footnote named by its number for each
// number that designates a record of the file; 0, negative numbers and
// numbers past the file's records are passed over and not counted.
void BuildDosFootnoteLists(ProjectDocument& document, const DosProjectRec& project,
                           const std::vector<DosFootnoteRecord>& footnotes);
