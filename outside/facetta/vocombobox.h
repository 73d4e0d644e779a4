#pragma once

#include <QPointer>

#include "lxgui/lxcombobox.h"

namespace Facetta {

// A skinned combo box whose drop-down may be a widget of the caller's (a tree, a panel) instead of the
// list of items: once one is set, opening the combo shows that widget and closing it hides it, and the
// item list never opens. The caller places and sizes the widget; the combo does not own it. A mouse press on
// the combo, or on its line edit once it is editable, is reported through SignalMousePress (callers open a
// drop-down of their own from it).
class VoComboBox : public LXGUI::LXComboBox
{
    Q_OBJECT
public:
    explicit VoComboBox(QWidget* parent = nullptr);

    // Null goes back to the list of items.
    void SetShowWidget(QWidget* widget);
    QWidget* ShowWidget() const { return m_showWidget; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void SignalMousePress();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> m_showWidget;
};

} // namespace Facetta
