#pragma once
// An editor's form buttons pressed as the operator presses them: the tab that holds the button made current
// first, the messages the click brought up read back.
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QtTest>

#include "ruvena/modalwatch.h"

namespace editorpress {

// Makes current the tab of the editor's main tab widget that holds the child.
inline void ShowTabOf(QWidget* editor, QWidget* child)
{
    auto* tabs = editor ? editor->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget")) : nullptr;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(child))
            tabs->setCurrentIndex(i);
}

// A click on the editor's named button, on its tab; the messages it brought up. With settleTab the tab
// switch is laid out before the click.
inline QStringList Press(QWidget* editor, ModalWatch& watch, const char* name, bool settleTab = false)
{
    auto* button = editor ? editor->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    if (!button)
        return {QStringLiteral("no button %1").arg(QLatin1String(name))};
    ShowTabOf(editor, button);
    if (settleTab)
        QCoreApplication::processEvents();
    watch.ClearMessages();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return watch.Messages();
}

// A click on the editor's named button, on its tab, as a test step that fails when the button is missing,
// hidden or disabled. Messages and dialogs it opens are answered (by the caller's watch) before it returns.
inline void PressShown(QWidget* editor, const char* name)
{
    auto* button = editor ? editor->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    QVERIFY2(button, name);
    ShowTabOf(editor, button);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace editorpress
