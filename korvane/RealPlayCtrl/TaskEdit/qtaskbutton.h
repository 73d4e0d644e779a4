#pragma once

#include <QPoint>
#include <QWidget>

#include "RealPlayCtrl/monitorplaninfo.h"

class QLabel;
class QPushButton;
namespace LXGUI {
class LXLineEdit;
}

// One task of the plan on show: a thumbnail of its split and its name, with edit and delete buttons,
// renaming in place (double click on the name) and reordering by dropping one tile onto another.
class QTaskButton : public QWidget
{
    Q_OBJECT
public:
    static const char* const MimeFormat;

    explicit QTaskButton(QWidget* parent = nullptr);
    ~QTaskButton() override;

    void SetTaskInfo(const MonitorTask_t& task);
    QString GetTaskName() const;

    QLabel* NameLabel() const { return m_lblTextName; }
    QLabel* ImageLabel() const { return m_lblImg; }
    LXGUI::LXLineEdit* NameEdit() const { return m_edtTaskName; }
    QPushButton* EditButton() const { return m_btnEdit; }
    QPushButton* DeleteButton() const { return m_btnDel; }

signals:
    void SignalRenameTask(QString oldName, QString newName);
    void SignalDeleteTask(QString name);
    void SignalEditTask(QString name);
    void SignalSwapTask(QString dragged, QString own);
    void SignalInternalEditTaskName();

public slots:
    void OnEditTaskName();
    void OnTaskNameEdited();
    void OnEditTask();
    void OnDelTask();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetupUi();
    void Init();
    void UpdateThumbnail();
    bool AcceptsDrag(const QDropEvent* event) const;

    QWidget* m_form = nullptr;
    QLabel* m_lblImg = nullptr;
    QLabel* m_lblTextName = nullptr;
    LXGUI::LXLineEdit* m_edtTaskName = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDel = nullptr;
    MonitorTask_t m_task;
    QPoint m_dragStart;
};
