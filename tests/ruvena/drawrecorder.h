#pragma once
// A paint device that records what is drawn on it (lines with their pens, texts with their positions), so
// tests can read what the shapes and their painter put on a video frame.
#include <QFontMetrics>
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTextItem>

class DrawRecorder : public QPaintDevice {
public:
    struct Line {
        QLine line;
        QPen pen;
    };
    struct Text {
        QString text;
        QPoint baseline;
        QColor colour;
    };

    DrawRecorder() : m_engine(this) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }

    QList<Line> lines;
    QList<Text> texts;

    void Clear()
    {
        lines.clear();
        texts.clear();
    }
    // Lines that start or end at p.
    int LinesAt(const QPoint& p) const
    {
        int n = 0;
        for (const Line& l : lines) {
            if (l.line.p1() == p || l.line.p2() == p) {
                ++n;
            }
        }
        return n;
    }
    bool HasLine(const QPoint& a, const QPoint& b) const
    {
        for (const Line& l : lines) {
            if ((l.line.p1() == a && l.line.p2() == b) || (l.line.p1() == b && l.line.p2() == a)) {
                return true;
            }
        }
        return false;
    }
    const Text* FindText(const QString& text) const
    {
        for (const Text& t : texts) {
            if (t.text == text) {
                return &t;
            }
        }
        return nullptr;
    }
    QStringList TextList() const
    {
        QStringList out;
        for (const Text& t : texts) {
            out << t.text;
        }
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 264;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(DrawRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen) {
                m_pen = state.pen();
            }
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                m_owner->lines.append({lines[i], m_pen});
            }
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                m_owner->lines.append({lines[i].toLine(), m_pen});
            }
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_owner->texts.append({item.text(), p.toPoint(), m_pen.color()});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        DrawRecorder* m_owner;
        QPen m_pen;
    };

    mutable Engine m_engine;
};
