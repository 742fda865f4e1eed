#include "publish/prometheus_text.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Each family once with its HELP and TYPE, the totals without labels and the links' figures
// under a label whose value is escaped; the limits' families only where a limit is set.
TEST(PrometheusText, FamiliesWithLabelsWhereTheyApply) {
    PublishedFigures f;
    f.period.first = {2026, 12, 1};
    f.period.money = 12.5;
    f.period.seconds = 600;
    f.period.bytesIn = 1048576;
    f.period.bytesOut = 2048;
    f.period.projectedMoney = 31.0 / 3;
    const std::string text =
        PrometheusText(f, {{"ppp0", 600, 1048576, 2048, 12.5}, {"we\"ird\\", 0, 1, 2, 0}});
    for (const char* line : {
             "# HELP kestrova_period_money ",
             "\n# TYPE kestrova_period_money gauge\nkestrova_period_money 12.5\n",
             "\nkestrova_period_seconds 600\n",
             "\nkestrova_period_bytes{direction=\"in\"} 1048576\n",
             "\nkestrova_period_bytes{direction=\"out\"} 2048\n",
             "\nkestrova_period_projected_money 10.333333\n",
             "\nkestrova_period_start_timestamp_seconds 1796083200\n",
             "\nkestrova_link_period_bytes{link=\"ppp0\",direction=\"in\"} 1048576\n",
             "\nkestrova_link_period_bytes{link=\"we\\\"ird\\\\\",direction=\"out\"} 2\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    EXPECT_EQ(text.find("kestrova_money_left"), std::string::npos);
    EXPECT_EQ(text.find("kestrova_allowance_left"), std::string::npos);

    f.moneyLeft = -2.25;
    f.allowanceLeft = 0;
    const std::string limited = PrometheusText(f, {});
    EXPECT_NE(limited.find("\nkestrova_money_left -2.25\n"), std::string::npos) << limited;
    EXPECT_NE(limited.find("\nkestrova_allowance_left_bytes 0\n"), std::string::npos);
    EXPECT_EQ(limited.find("link="), std::string::npos);
}

}  // namespace
}  // namespace kestrova
