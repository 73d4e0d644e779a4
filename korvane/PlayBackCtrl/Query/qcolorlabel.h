#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace LXGUI {
class LXCheckBox;
}

// One check row of a checkable list: a check box, an optional 16 x 16 icon and a text. A press anywhere on
// the row toggles it, exactly like a click on the box itself.
class QColorLabel : public QWidget
{
    Q_OBJECT
public:
    QColorLabel(const QString& text, QWidget* parent = nullptr, bool showIcon = false,
                const QPixmap& icon = QPixmap());
    ~QColorLabel() override;

    void SetChecked(bool checked);
    bool IsChecked() const;

    LXGUI::LXCheckBox* CheckBox() const { return m_checkBox; }
    QString Text() const;

signals:
    // The new check state after the operator's click or press.
    void clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    LXGUI::LXCheckBox* m_checkBox = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};
