#pragma once

class ReportCanvas;

// The banner at the head of the sales proposal, drawn at the current
// position: the user's custom banner picture, or the default banner of the
// company's name, description, address, phone and fax lines with a picture
// at either end; a rule across the page closes it. The banner dialog's own
// canvas ("frmBanner") always shows the default banner. Sets the running
// header font and the footer (the date).
void PrintReportBanner(ReportCanvas& canvas);

// The cover page: the project title, "TALLIX SALES PROPOSAL", the client in
// a shaded box, the logo and the "Prepared By:" block. Draws on the current
// page and begins none.
void PrintTitlePageReport(ReportCanvas& canvas);
