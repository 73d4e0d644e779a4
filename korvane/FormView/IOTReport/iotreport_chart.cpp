// The IoT report's chart: one line per named sensor, the nearest reading per time slot, the value axis.
#include "FormView/IOTReport/iotreport.h"

#include <cmath>

#include "FormView/IOTReport/iotreportform.h"
#include "FormView/IOTReport/radiometrychart.h"
#include "meridcomponent/qlinechart.h"

// Turns sensor readings into chart lines and keeps the value axis wide enough for them.
// UpdateLines takes a batch, splits it by named sensor and has BuildLinePoints reduce each share
// to one point per time slot; the first call adds a sensor's line and later calls update single
// points. The lowest and highest values drawn are shared through m_fMinValue and m_fMaxValue,
// which only widen here. SetValueAxis has to run after they change, as UpdateSensorData and
// OnUpdatePoint arrange.
void IOTReport::InitChart()
{
    MeridComponent::QLineChart* chart = m_pForm->lineChart;
    RadiometryChart::StyleChart(chart, tr("C"));
    chart->setXLabel(QString());
    chart->setXTitles(QStringList(), 0);
}

// Walks the readings once with a cursor that never moves back, so they must be in time order. A
// period of less than one whole second gives an empty list.
QList<MeridComponent::lineChartPoint> IOTReport::BuildLinePoints(const QList<OrbSdk::OrbSensorData_t>& readings,
                                                                 const QDateTime& begin, const QDateTime& end)
{
    QList<MeridComponent::lineChartPoint> points;
    const qint64 seconds = begin.secsTo(end);
    if (seconds < 1)
        return points;
    // The integer division drops part minutes: 90 seconds give half 30 and width 60, so the slots
    // start 30 seconds before begin and 30 after it, centred on begin and on the 60th second.
    qint64 half = (seconds / 60) * 30;
    qint64 width = 2 * half;
    QDateTime slot = begin.addSecs(-half);
    if (width == 0) {
        // Under a minute the slots would not advance: the whole period is one slot.
        width = seconds;
        half = seconds / 2;
        slot = begin;
    }
    int cursor = 0;
    while (slot < end) {
        MeridComponent::lineChartPoint point;
        point.text = slot.addSecs(half).toString(QStringLiteral("M/d h:mm"));
        qint64 best = half;
        const qint64 slotStart = slot.toSecsSinceEpoch();
        while (cursor < readings.size()) {
            const qint64 distance = readings.at(cursor).nTime - slotStart;
            if (distance >= width)
                break;
            // Already behind this slot: a reading older than the first slot, or one left over in
            // the second half of the slot before.
            if (distance < 0) {
                ++cursor;
                continue;
            }
            // Up to the centre each later reading is at least as near as the one before, so it
            // replaces it; best keeps its distance from the centre.
            if (distance <= half) {
                point.valid = true;
                point.value = readings.at(cursor).nValue;
                best = half - distance;
                ++cursor;
                continue;
            }
            // The first reading of the second half is the last that can be nearer the centre.
            if (distance - half < best) {
                // On a tie the earlier reading stays: with half 30, readings at 20 and 40 seconds
                // are both 10 away, and the one at 20 is kept.
                point.valid = true;
                point.value = readings.at(cursor).nValue;
            }
            ++cursor;
            break;
        }
        points.append(point);
        slot = slot.addSecs(width);
    }
    return points;
}

// A range of 0 to 35 gives a step of 35 / 8 + 1 = 5, a low of 0 and a high of 35 + 5 + 1 = 41. The
// added 1 keeps the step from being 0 when the range is narrower than 8.
void IOTReport::ValueAxis(float minValue, float maxValue, int* step, double* low, double* high)
{
    *step = int(std::trunc(maxValue - minValue)) / 8 + 1;
    *low = std::trunc(minValue);
    *high = double(maxValue) + *step + 1;
}

// The argument is the new batch alone, so slots it has no reading for keep their earlier points.
// Point indexes match between calls only while m_beginTime and m_endTime stay the same.
void IOTReport::UpdateLines(const std::vector<OrbSdk::OrbSensorData_t>& readings)
{
    MeridComponent::QLineChart* chart = m_pForm->lineChart;
    for (int position = 0; position < m_listSensorInfo.size(); ++position) {
        const OrbSdk::OrbSensorInfo_t& sensor = m_listSensorInfo.at(position);
        if (sensor.strName.empty())
            continue;
        QList<OrbSdk::OrbSensorData_t> own;
        for (const OrbSdk::OrbSensorData_t& reading : readings) {
            if (reading.nAccessPoint == sensor.nAccessPoint && reading.nSensorType == sensor.nSensorType
                && reading.nKey == sensor.nKey)
                own.append(reading);
        }
        const auto line = m_mapSensorLine.find(position);
        MeridComponent::lineChartData data;
        data.name = QString::fromLocal8Bit(sensor.strName.c_str());
        data.color = RadiometryChart::LineColour(position, m_random);
        data.points = BuildLinePoints(own, m_beginTime, m_endTime);
        for (int j = 0; j < data.points.size(); ++j) {
            const MeridComponent::lineChartPoint& point = data.points.at(j);
            if (!point.valid)
                continue;
            const float value = float(point.value);
            if (value > m_fMaxValue)
                m_fMaxValue = value;
            if (value < m_fMinValue)
                m_fMinValue = value;
            // A new line brings its points along in data; only a line already on the chart is
            // updated point by point.
            if (line != m_mapSensorLine.end())
                chart->updatePoint(line->second, j, 1, value);
        }
        if (line == m_mapSensorLine.end())
            m_mapSensorLine[position] = chart->addLineData(data);
    }
}

void IOTReport::SetValueAxis()
{
    int step = 1;
    double low = 0;
    double high = 0;
    ValueAxis(m_fMinValue, m_fMaxValue, &step, &low, &high);
    m_pForm->lineChart->setYStepSize(step);
    m_pForm->lineChart->setYRange(low, high);
}

void IOTReport::OnTypeChanged(int index)
{
    if (index == 0)
        m_pForm->lineChart->setYLabel(tr("C"));
    else if (index == 1)
        m_pForm->lineChart->setYLabel(tr("%RH"));
    else
        return;
    update();
}

void IOTReport::OnUpdatePoint(int line, int point, qreal value)
{
    const float oldMin = m_fMinValue;
    const float oldMax = m_fMaxValue;
    if (value < oldMin)
        m_fMinValue = float(value);
    if (value > oldMax)
        m_fMaxValue = float(value);
    // Compared after the conversion to float: a value just past the old limit can round to the
    // same float, and the axis then stays as it is.
    if (m_fMinValue != oldMin || m_fMaxValue != oldMax)
        SetValueAxis();
    m_pForm->lineChart->updatePoint(line, point, 1, float(value));
}
