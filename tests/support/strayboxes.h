#pragma once

#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "lxgui/lxmessagebox.h"

// For a test that lets the client's boxes show for real: a box run with exec (one that holds everything,
// as no question of the test's subject is) would hold the test too. Each such box is read and closed as the
// operator would close it; the boxes that block only their own window are left to the test.
class StrayBoxes : public QObject
{
public:
    StrayBoxes()
    {
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<LXGUI::LXMessageBox*>(window);
                if (box == nullptr || !box->isVisible() || box->windowModality() != Qt::ApplicationModal)
                    continue;
                m_texts << box->Text();
                const int set = box->Buttons();
                box->Press((set & LXGUI::LXMessageBox::Cancel) ? LXGUI::LXMessageBox::Cancel
                           : (set & LXGUI::LXMessageBox::No)   ? LXGUI::LXMessageBox::No
                                                               : LXGUI::LXMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    // What the closed boxes said, oldest first.
    const QStringList& Texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};
