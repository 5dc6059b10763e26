#pragma once

#include "report/PageOps.h"

#include <QImage>
#include <QString>

#include <vector>

class QPainter;
class QPagedPaintDevice;

// Replays recorded pages (PageOps.h) onto a device: one painter for the
// preview, the printer, PDF files and images.

// Draws the page; the painter's units are twips of the paper, (0, 0) its top
// left corner. The paper is not cleared.
void PaintPage(QPainter& painter, const ReportPage& page);

// The whole Letter page as an image at the given dots per inch, on white.
QImage RenderPageImage(const ReportPage& page, double dotsPerInch);

// Writes the pages as a PDF file of Letter pages; the file is replaced only
// when it was written whole. Returns false and sets the error text otherwise.
bool WritePdf(const std::vector<ReportPage>& pages, const QString& fileName,
              QString* errorText = nullptr, const QString& title = QString());

// Draws pages first to last (1-based, inclusive) on a paged device (a
// printer), one sheet each, the device set to full-page Letter by the caller.
// Returns false and sets the error text when the device could not be drawn on.
bool PaintPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int first,
                int last, QString* errorText = nullptr);
