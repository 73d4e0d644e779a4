// The chart lines of the ticked rules: built from the samples, kept in the chosen unit, and the vertical
// axis kept wide enough for them.
#include <QCheckBox>

#include "FormView/IOTReport/radiometrychart.h"
#include "FormView/IOTReport/radiometryreport.h"
#include "meridcomponent/qlinechart.h"
#include "ui_radiometryreport.h"

void RadiometryReport::SetupChart()
{
    RadiometryChart::StyleChart(ui->lineChart, tr("C"));
}

void RadiometryReport::SetTimeTitles()
{
    const QStringList titles = RadiometryChart::TimeTitles(m_start, m_end, m_nInterval);
    ui->lineChart->setXTitles(titles, titles.size());
}

void RadiometryReport::AddBoxLine(QObject* box)
{
    const int index = m_mapBoxRule.value(box, -1);
    // A box without a rule reads as -1 and adds nothing; the upper bound covers an index left over
    // from a longer rule list.
    if (index < 0 || index >= m_listRules.size())
        return;
    MeridComponent::lineChartData line;
    line.color = RadiometryChart::LineColour(box->property(RadiometryChart::kColourIndexProperty).toInt(), m_random);
    line.name = m_listRules.at(index).name;
    line.points = RadiometryChart::BuildPoints(m_listSamples.value(index), m_start, m_end, m_nInterval);
    for (MeridComponent::lineChartPoint& point : line.points) {
        // Points without a valid value are neither converted nor allowed to widen the axis.
        if (!point.valid)
            continue;
        // The samples in m_listSamples stay in Celsius and only the chart's copy is converted, so
        // a later rebuild starts from unconverted values.
        if (m_bFahrenheit)
            point.value = RadiometryChart::ToFahrenheit(point.value);
        m_fYMax = std::max(m_fYMax, float(point.value));
        m_fYMin = std::min(m_fYMin, float(point.value));
    }
    // The position in the chart is kept per box, because RemoveLine has no other way to find the
    // line.
    m_mapBoxLine.insert(box, ui->lineChart->addLineData(line));
}

void RadiometryReport::AddLines(const QList<QObject*>& boxes)
{
    if (!m_bDataArrived) {
        // Nothing to draw from yet: the last accepted query is asked again.
        SendDataQuery();
        return;
    }
    for (QObject* box : boxes) {
        if (m_mapBoxRule.value(box, -1) < m_listRules.size()) {
            AddBoxLine(box);
            ApplyAxis();
        }
    }
}

void RadiometryReport::RemoveLine(QObject* box)
{
    const auto found = m_mapBoxLine.find(box);
    if (found == m_mapBoxLine.end())
        return;
    const int removed = found.value();
    ui->lineChart->removeLine(removed);
    m_mapBoxLine.erase(found);
    for (auto it = m_mapBoxLine.begin(); it != m_mapBoxLine.end(); ++it) {
        if (it.value() > removed)
            --it.value();
    }
}

void RadiometryReport::ApplyAxis()
{
    const RadiometryChart::Axis axis = RadiometryChart::VerticalAxis(m_fYMin, m_fYMax);
    ui->lineChart->setYStepSize(axis.step);
    ui->lineChart->setYRange(axis.low, axis.high);
}

void RadiometryReport::ConvertLines(bool toFahrenheit)
{
    const auto convert = [toFahrenheit](double value) {
        return toFahrenheit ? RadiometryChart::ToFahrenheit(value) : RadiometryChart::ToCelsius(value);
    };
    QList<MeridComponent::lineChartData> lines = ui->lineChart->getChartData();
    for (MeridComponent::lineChartData& line : lines) {
        for (MeridComponent::lineChartPoint& point : line.points)
            point.value = convert(point.value);
    }
    // The limits follow the points into the new unit: 0 to 40 in Celsius becomes 32 to 104, and
    // ApplyAxis works from that.
    m_fYMin = float(convert(m_fYMin));
    m_fYMax = float(convert(m_fYMax));
    ApplyAxis();
    ui->lineChart->setChartData(lines);
}

void RadiometryReport::OnDegreeDayChange(int id)
{
    const bool toFahrenheit = id == 1;
    // Choosing the unit already in use must stop here, or ConvertLines would convert converted
    // values a second time.
    if (toFahrenheit == m_bFahrenheit)
        return;
    m_bFahrenheit = toFahrenheit;
    // A hidden chart needs no conversion: OnUpdateLineList clears it and rebuilds the lines from
    // the samples in the current unit when it shows the chart again.
    if (!ui->lineChart->isHidden())
        ConvertLines(toFahrenheit);
    ui->lineChart->setYLabel(toFahrenheit ? tr("F") : tr("C"));
}
