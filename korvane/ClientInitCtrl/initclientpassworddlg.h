#pragma once

#include <QString>

#include "lxgui/lxdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// The first-run dialog of the built-in administrator: page 1 sets the password, page 2 the three
// security questions. After a login it may run with page 2 alone.
class InitClientPasswordDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit InitClientPasswordDlg(QWidget* parent = nullptr);

    // Stores the page-1 password of "admin" through the platform SDK's user manager.
    bool SaveAdminPassword();
    // Stores the page-2 answers in ClientConfig.xml.
    bool SaveSecurityQuestions();
    // Opens page 2 alone; with extra set it also asks for the current administrator password.
    void ShowQuestionsOnly(bool extra);

    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QLineEdit* CurrentPasswordEdit() const { return m_currentPassword; }
    QComboBox* QuestionBox(int i) const { return m_questions[i]; }
    QLineEdit* AnswerEdit(int i) const { return m_answers[i]; }
    QPushButton* NextButton() const { return m_next; }
    QPushButton* FinishButton() const { return m_finish; }
    int CurrentPage() const;

private slots:
    void OnBtnNext();
    void OnBtnFinish();

private:
    void SetupUi();
    void ShowTip(const QString& text);

    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirm = nullptr;
    QPushButton* m_next = nullptr;
    QWidget* m_extraSection = nullptr;
    QLineEdit* m_currentPassword = nullptr;
    QComboBox* m_questions[3] = {};
    QLineEdit* m_answers[3] = {};
    QPushButton* m_finish = nullptr;
    bool m_questionsOnly = false;
};
