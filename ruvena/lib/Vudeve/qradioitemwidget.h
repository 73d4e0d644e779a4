#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;
class QRadioButton;

// A list row: a radio button and a label side by side, carrying a data value. Callers put the radio
// button into their own button group.
class QRadioItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QRadioItemWidget(QWidget* parent = nullptr);
    ~QRadioItemWidget() override;

    QRadioButton* GetRadioButton() const;
    void SetChecked(bool checked);
    void SetText(const QString& text);
    void SetData(const QVariant& data);
    QVariant GetData() const;

private:
    QRadioButton* m_radioButton = nullptr;
    QLabel* m_label = nullptr;
    QVariant m_data;
};
