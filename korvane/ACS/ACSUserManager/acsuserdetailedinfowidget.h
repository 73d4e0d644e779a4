#pragma once

#include <QString>
#include <QTextCursor>
#include <QWidget>

#include "meridmodel/acsperson.h"

class QDateTime;
class QLineEdit;

namespace MeridModel {
class ACSUserDataManager;
}

namespace Ui {
class ACSUserDetailedInfoWidget;
}

// The "Detailed Info" tab of the person dialog: a person's particulars in the layout of the current
// language (the Chinese one for "zh_cn", another for every other language), limited as they are typed and
// written back into a person record. Only the visible layout is read and written; fields the layout lacks
// pass through a record untouched.
class ACSUserDetailedInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // The store gives a stored person's times back when a refused time change is undone; without one a
    // refused change goes back to the defaults of a new person.
    explicit ACSUserDetailedInfoWidget(MeridModel::ACSUserDataManager* store = nullptr, QWidget* parent = nullptr);
    ~ACSUserDetailedInfoWidget() override;

    void SetPersonDetail(const MeridModel::_PERSON& person);
    // False (after the message, the record untouched) when the start time is not before the end time.
    bool GetPersonDetail(MeridModel::_PERSON& person);

    bool IsChineseLayout() const { return chineseLayout; }
    // The form, for the person dialog and tests that read the fields.
    Ui::ACSUserDetailedInfoWidget* Form() const { return ui; }

private slots:
    void OnEditChanged(const QString& text);
    void OnTextEditChanged();
    void OnCalendarDateChanged(const QDateTime);

private:
    void InitTimeEdits();
    bool CheckTimeOrder();
    void ConnectTimeEdits(bool connect);
    void ShowTimeOrderMessage();

    Ui::ACSUserDetailedInfoWidget* ui = nullptr;
    QString lastRemark;
    qint64 personCode = 0;
    QTextCursor remarkCursor;
    bool chineseLayout = false;

    // Where remarkCursor stood when it was saved: replacing the box's text moves every cursor to 0.
    int m_remarkCursorPosition = 0;
    MeridModel::ACSUserDataManager* m_store = nullptr;
};
