#pragma once
// The master-slave editor as an operator reaches it: the entry widget opened for the site's master-slave
// tracker on a master channel, the editor it created loaded, and helpers that press the editor's buttons
// (on their tab) and return the messages they brought up.
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Entry/ruvenawidget.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "ruvena/editorpress.h"
#include "ruvena/entrysite.h"
#include "ruvena/normalpagesite.h"

namespace masterslave {

// The site's master-slave tracker: channels 0 and 2 are masters, 1 and 3 their slave domes.
inline const char* kTrackerAddress = "192.168.1.98";

class MasterSlaveEditor : public entrysite::EntrySite
{
public:
    // A fresh site, a login on the tracker, and the entry widget shown on the channel.
    explicit MasterSlaveEditor(int channel = 0) : EntrySite(kTrackerAddress), m_channel(channel) {}

    // Shows the editor of type 7 for the channel; true once it exists and its load ended with the form
    // usable.
    bool Open()
    {
        if (!SiteLoaded())
            return false;
        watch.ClearMessages();
        widget->ShowIvsSettingWidget(login, IvsCfgMasterSlave, m_channel, nullptr, 0);
        if (!QTest::qWaitFor([this] { return widget->CurrentEditor() != nullptr; }, KorvaneTest::WaitMs(20000)))
            return false;
        editor = qobject_cast<QIvsMasterSlaveConfigWidget*>(widget->CurrentEditor());
        auto* apply = Child<QPushButton>("m_btnApply");
        return editor && apply && QTest::qWaitFor([this, apply] {
            return !editor->IsLoading() && apply->isEnabled();
        }, KorvaneTest::WaitMs(20000));
    }

    // The entry widget shown again on the channel: a new editor reads what the device keeps.
    bool Reopen()
    {
        editor = nullptr;
        widget->CloseIvsPlayRegion();
        widget->CloseIvsVideo();
        return Open();
    }

    template <typename T>
    T* Child(const char* name) const
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // A click on a form button, on its tab; the messages it brought up.
    QStringList Press(const char* name) { return editorpress::Press(editor, watch, name); }

    // Save, then the messages once the save task ended (the base reports through a message).
    QStringList Save()
    {
        watch.ClearMessages();
        auto* save = Child<QPushButton>("m_btnSave");
        if (!save)
            return {QStringLiteral("no save button")};
        QTest::mouseClick(save, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !watch.Messages().isEmpty(); }, KorvaneTest::WaitMs(20000)))
            return {QStringLiteral("no message")};
        QCoreApplication::processEvents();
        return watch.Messages();
    }

    // The shapes the current rule waits for, drawn on the rule canvas: a line across the picture, or a
    // square in its middle, one after the other. True when none is left waiting.
    bool DrawWaitingRuleShapes()
    {
        auto* canvas = Child<QDrawWidget>("m_videoWidget_Rule");
        if (!canvas)
            return false;
        ShowTabOf(canvas);
        QShapeOperator* op = editor->RuleShapeOperator();
        for (int i = 0; i < 8 && (op->IsDrawing() || op->HasIncompleteShape()); ++i) {
            normalpage::PaintFrame(op);
            if (qobject_cast<QShapeLine*>(op->GetCurrentShape())) {
                // A line takes points until the right button ends it.
                normalpage::DrawLine(canvas, op, QPoint(120, 150 + 30 * i), QPoint(420, 160 + 30 * i));
                normalpage::RightClick(canvas, QPoint(420, 160 + 30 * i));
            } else
                normalpage::DrawPolygon(canvas, op, normalpage::Square(QPoint(260, 200), 80 - 5 * i));
        }
        return !op->IsDrawing() && !op->HasIncompleteShape();
    }

    void ShowTabOf(QWidget* child) { editorpress::ShowTabOf(editor, child); }

    QIvsMasterSlaveConfigWidget* editor = nullptr;

private:
    int m_channel = 0;
};

} // namespace masterslave
