#pragma once

#include <QList>
#include <QMap>
#include <QObject>

class QAbstractButton;
class QWidget;

// Stacks checkable option buttons, each above the panel it opens, in one container; a checked button shows
// its panel. Several panels may be open at once.
class OptionWidgetManage : public QObject
{
    Q_OBJECT
public:
    explicit OptionWidgetManage(QObject* parent = nullptr);
    ~OptionWidgetManage() override;

    // 0, or -1 for a null button or panel, a button without a parent widget or layout, or one already added.
    int AddOptionWidget(QAbstractButton* button, QWidget* panel);

public slots:
    void OnReset();

private:
    QMap<QAbstractButton*, QWidget*> m_panels;
    QList<QAbstractButton*> m_buttons;
    QWidget* m_container = nullptr;
};
