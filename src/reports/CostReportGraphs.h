#pragma once

#include "report/ReportChart.h"

class ReportCanvas;
struct SystemQuotesRec;

// The two graphs of the dealer's cost report, 4 inches high at the current
// position (on the next page when that much room is not left); the position
// moves below them.

// Sale price beside dealer cost for models, materials and labour, as bars.
ChartData OverallProfitsChart(const SystemQuotesRec& quotes, bool color);
// A pie of the groups' sale prices, each labelled with its share of the
// dealer cost.
ChartData ProjectCostsChart(const SystemQuotesRec& quotes, bool color);

void PrintOverallProfitsGraph(ReportCanvas& canvas);
void PrintProjectCostsGraph(ReportCanvas& canvas);
