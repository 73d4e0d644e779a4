#pragma once

#include <QString>

#include "lxgui/lxspinbox.h"

// A spin box that tells the operator, when it loses focus, that the value typed lies outside its range;
// the spin box then corrects the value as usual.
class QSpinBoxWithTip : public LXGUI::LXSpinBox
{
    Q_OBJECT
public:
    explicit QSpinBoxWithTip(QWidget* parent = nullptr);
    ~QSpinBoxWithTip() override;

    void SetTipText(const QString& text) { m_tipText = text; }
    QString TipText() const { return m_tipText; }

public slots:
    void OnTextChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_tipText;
    // What was last typed; null until the text first changes.
    QString m_typedText;
};
