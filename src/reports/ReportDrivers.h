#pragma once

class ReportCanvas;

// The report drivers: each draws one whole document on a canvas, started and
// finished here (the builders only draw). The canvas's owner shows the
// result and the problems it gathered (ReportCanvas::warnings()).

// Every report the report options select, in order: title page, sales
// proposal, detailed cost report (the dealer's or the customer's view),
// optional accessories report, installer's report. Reports after the first
// selected of the title page and the proposal begin on a new page.
void PrintSelectedReports(ReportCanvas& canvas);

// One report alone.
void PreviewTitlePageReport(ReportCanvas& canvas);
void PreviewSalesProposal(ReportCanvas& canvas);
void PreviewDetailedCostReport(ReportCanvas& canvas);
void PreviewOptionalAccessoriesReport(ReportCanvas& canvas);
void PreviewInstallersReport(ReportCanvas& canvas);
// The banner alone (the banner dialog's preview).
void PreviewBanner(ReportCanvas& canvas);
