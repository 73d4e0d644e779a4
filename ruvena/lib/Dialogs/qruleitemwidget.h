#pragma once

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// One row of a rules list: an enable check box, the rule's name and a delete button. The owner stores a
// value with the row (its rule item) and the row number the signals carry.
class QRuleItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QRuleItemWidget(QWidget* parent = nullptr);
    ~QRuleItemWidget() override;

    void SetRuleName(const QString& name);
    QString GetRuleName() const;
    void SetCheckState(Qt::CheckState state);
    Qt::CheckState GetCheckState() const;
    void SetData(const QVariant& data);
    QVariant GetData() const;
    void SetIndex(int index);
    int GetIndex() const;

signals:
    void RuleEnableEdited(int nItemIndex);
    void DelRuleItem(int nItemIndex);

public slots:
    void on_m_ckRuleEnable_clicked();
    void on_m_btnDelRule_clicked();

private:
    void SetupUi();

    QCheckBox* m_ckRuleEnable = nullptr;
    QLabel* m_labRuleName = nullptr;
    QPushButton* m_btnDelRule = nullptr;
    QVariant m_data;
    int m_index = 0;
};
