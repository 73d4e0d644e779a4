#pragma once

#include <QtTest>

#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"

Q_DECLARE_METATYPE(_ActiveType)

// One notification of a pane.
struct PaneNote
{
    _ActiveType kind;
    QVariant payload;
};

// A pane on a host widget, shown offscreen, with its notifications recorded.
struct PaneRig
{
    // scaleType -1 leaves the pane's own.
    PaneRig(const QSize& size, int id, int scaleType = -1)
    {
        host.resize(size.width() + 20, size.height() + 20);
        pane = new QSinglePlayMnger(&host, id);
        pane->setGeometry(QRect(QPoint(10, 10), size));
        if (scaleType >= 0)
            pane->SetScaleType(scaleType, 0, 0);
        QObject::connect(pane, &QSinglePlayMnger::sgnChildActive, pane,
                         [this](QSinglePlayMnger*, _ActiveType kind, QVariant payload) {
                             notes.append({kind, payload});
                         });
        host.show();
    }

    QList<_ActiveType> Kinds() const
    {
        QList<_ActiveType> kinds;
        for (const PaneNote& note : notes)
            kinds.append(note.kind);
        return kinds;
    }

    QWidget host;
    QSinglePlayMnger* pane = nullptr;
    QList<PaneNote> notes;
};
