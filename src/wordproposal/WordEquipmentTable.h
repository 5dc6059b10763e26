#pragma once

#include "reportdata/EquipmentTable.h"

#include <QString>

class ProposalCursor;

namespace Docx {
struct CharFormat;
}

// The equipment table of the word-processor proposal, one builder for one to
// five priced systems. The rows and cells come from the equipment-table row
// list shared with the printed proposal (BuildEquipmentTable with the
// word-processor profile); what differs with the number of systems is here.
struct WordTableLayout
{
    // The value columns show units (one system) or systems.
    bool singleSystem = false;
    // An empty paragraph follows the water-heater notes.
    bool paragraphAfterNotes = false;
};

// The layout for a number of priced systems (1 to 5).
WordTableLayout WordTableLayoutFor(int systems);

// Types the table at the cursor, in the body format: the header row between
// two lines, an empty row, the rows (for two to five systems a group per
// unit with an empty row between groups), then below the table a paragraph
// and the notes on water heaters that also heat the space. Nothing when no
// system is priced.
void TypeEquipmentTable(ProposalCursor& cursor, const EquipmentTable& table,
                        const Docx::CharFormat& body, double textWidth);
