#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace LXGUI {
class LXCheckBox;
}

// One row of a drop-down list whose rows carry check boxes: the box and the row's text. A press anywhere
// on the row ticks or unticks it at once, like a click on the box, so the popup stays open while the
// operator picks. Rows with an index report it with their state; rows without one (index -1) report the
// state alone.
class QTypeLabel : public QWidget
{
    Q_OBJECT
public:
    QTypeLabel(const QString& text, QWidget* parent, int index = -1);
    ~QTypeLabel() override;

    // Sets the tick without reporting it.
    void SetChecked(bool checked);
    bool IsChecked() const;
    QString GetText() const;
    int Index() const { return m_index; }
    LXGUI::LXCheckBox* CheckBox() const { return m_checkBox; }
    // The width that shows the box and the whole text.
    int NeededWidth() const;

    // Widens the popup list of a combo whose rows are these labels, so no row's text is cut.
    static void FitListToRows(QListWidget* list, int comboWidth);

signals:
    void clicked(bool checked);
    void clicked(int index, bool checked);

public slots:
    void OnCheckboxClicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    LXGUI::LXCheckBox* m_checkBox = nullptr;
    QLabel* m_label = nullptr;
    int m_index = -1;
};
