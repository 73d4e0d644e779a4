#pragma once

#include <QString>

// The flow report page over the simulated site: "This Year" over the recorder's six counting channels, the
// query (bounded by the site's delays) and, apart, the time from its finish until the lines, the legend
// chips and the first table page are shown. Prints flow_year_query_ms and flow_year_draw_ms (medians); 0,
// or the failed exit code after saying what went wrong. Needs the application object and a fresh
// configuration folder.
int RunFlowPageCases(const QString& configDir, int seconds);
