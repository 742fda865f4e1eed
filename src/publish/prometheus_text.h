#pragma once

#include <string>
#include <vector>

#include "publish/link_totals.h"
#include "publish/published_figures.h"

namespace kestrova {

// The figures in Prometheus' text exposition format, for node_exporter's textfile collector:
// each family with its # HELP and # TYPE, numbers with a point, the period's totals without
// labels and each link's own with a `link` label:
//   kestrova_period_money 12.5
//   kestrova_period_bytes{direction="in"} 1048576
//   kestrova_link_period_bytes{link="ppp0",direction="in"} 1048576
std::string PrometheusText(const PublishedFigures& figures, const std::vector<LinkTotals>& links);

}  // namespace kestrova
