#pragma once

#include <memory>

#include <QMap>
#include <QModelIndex>
#include <QWidget>

#include "lxgui/lxtreeviewdata.h"

class QAbstractItemModel;
class QStandardItemModel;
class QTreeView;
class UnSelPersonModel;
struct ACSUserSelectWidgetForm;
namespace MeridModel {
class ACSUserDataManager;
}

// The two-list person picker of the rule editors: the chosen entries on top (title with count, delete,
// clear), the foldable candidates below (department picker, search box). It holds no data and searches
// nothing: its users give it both models, fill them and answer its signals.
class ACSUserSelectWidget : public QWidget
{
    Q_OBJECT
public:
    // The store (not owned) feeds the department picker at each ReloadDepartment.
    explicit ACSUserSelectWidget(QWidget* parent = nullptr, MeridModel::ACSUserDataManager* store = nullptr);
    ~ACSUserSelectWidget() override;

    // For forms that promote the widget before their page knows the store.
    void SetUserDataManager(MeridModel::ACSUserDataManager* store);

    void SetSelectedModel(QAbstractItemModel* model);
    // The chosen entries' table, for owners that keep its header's select-all box in step with its rows.
    QTreeView* SelectedView() const;
    void SetUnSelectedModel(QAbstractItemModel* model);
    // The select-all boxes of the two headers, for owners whose rows tick in column 0; call once the
    // models are set. The chosen list's box ticks and unticks every chosen row (the model behind the view's
    // proxy); the candidates' box chooses every candidate not chosen yet, through the owner's handling of a
    // tick. Each box shows ticked exactly while every row of its list is.
    void TickChosenWithHeaderBox(QStandardItemModel* chosen);
    void ChooseAllWithHeaderBox(UnSelPersonModel* candidates);
    void SetSelectedColumnWidth(int column, int width);
    void SetUnSelectedColumnWidth(int column, int width);
    void SetDepartmentVisible(bool visible);
    void ReloadDepartment();
    void ClearDepartment();
    QString GetDepartment() const;
    void SetSearchEnabled(bool enabled);
    void SetUnSelectedEnabled(bool enabled);
    // Off while no candidate is left to choose.
    void SetUnSelectedHeaderClickable(bool clickable);
    void SetSelectedIndexWidget(const QModelIndex& index, QWidget* widget);
    QWidget* GetSelectedIndexWidget(const QModelIndex& index) const;
    // The cell at a point of the selected list's viewport.
    QModelIndex SelectedIndexAt(const QPoint& point) const;
    void SetSelectedTitle(const QString& title);
    void SetSearchPlaceholder(const QString& text);
    void SetSelectedCount(int count);
    // A widget laid over the clicked cell of that column of the selected list; one per column, the last
    // one given counts. A null widget is ignored.
    void SetSelectedColumnPopup(int column, QWidget* popup);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalUserKeySearch(QString& text);
    void SignalDepartChange(QString department);
    void SignalSelectedPixmapClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);
    void SignalDelUserClicked();
    void SignalClearUserClicked();
    void SignalSelectCheckAllRows(Qt::CheckState state);
    void SignalUnSelectCheckAllRows(Qt::CheckState state);
    void SignalSelectedUsersClicked(const QModelIndex& index);

public slots:
    // Hides the candidates and the search box; the fold state stays as it was.
    void OnBtnHideUnSelect();
    void OnHideShowSelect();
    void OnUnSelectCheckAllRows(Qt::CheckState state);

private:
    std::unique_ptr<ACSUserSelectWidgetForm> m_ui;
    bool m_unSelectShown = true;
    QMap<int, QWidget*> m_columnPopups;  // children of the selected list's viewport
};
