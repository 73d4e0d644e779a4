#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The page on which the built-in administrator's three security questions are chosen and answered; on
// request it also asks for the current administrator password. It only checks the input: the wizard
// stores the answers.
class UserPasswordProtectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UserPasswordProtectionWidget(QWidget* parent = nullptr);

    void ShowAdminPassword();
    // Adds the three chosen question ids with their answers, as typed.
    void GetAnswers(QMap<int, QString>& answers) const;

signals:
    void SignalFinishStep();

public slots:
    void OnBtnFinishClicked();
    void OnPasswordChanged(const QString& text);

private:
    void SetupUi();
    void InitQuestions();
    bool CheckInput();

    QLabel* m_labelPwd = nullptr;
    QLineEdit* m_edtAdminPwd = nullptr;
    QLabel* m_labelTip = nullptr;
    QComboBox* m_questions[3] = {};
    QLineEdit* m_answers[3] = {};
    QLabel* m_answerTips[3] = {};
    QPushButton* m_btnFinish = nullptr;
};
