/*
 * Shows main and sub items in two separate boxes of one scroll area, but keeps them all in one
 * exclusive button group, so that a single item is current across both. The group is also the item
 * list that every look-up walks, in the order added. User clicks pass through the group to
 * OnGroupBtnClicked and on to the owner, while checks set by code stay silent. The sub group's
 * header is outside the group: clicking it only folds wndSub, and filler widgets take up the spare
 * height in each state.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"

struct QAlarmListItemView::Form
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wndMain = nullptr;
    QWidget* wndSpace = nullptr;
    QWidget* wndSubContainer = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QAlarmListItem* btnSubControll = nullptr;
    QWidget* wndSub = nullptr;
    QWidget* wndSubSpace = nullptr;
    QWidget* wndSubSpace2 = nullptr;

    void setupUi(QWidget* view)
    {
        if (view->objectName().isEmpty())
            view->setObjectName(QStringLiteral("QAlarmListItemView"));
        view->resize(612, 706);
        view->setFocusPolicy(Qt::StrongFocus);
        view->setWindowTitle(QStringLiteral("Form"));
        auto box = [](QVBoxLayout* layout, const char* name) {
            layout->setObjectName(QLatin1String(name));
            layout->setSpacing(0);
            layout->setContentsMargins(0, 0, 0, 0);
            return layout;
        };
        auto filler = [](QWidget* parent, const char* name) {
            auto* widget = new QWidget(parent);
            widget->setObjectName(QLatin1String(name));
            widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            return widget;
        };
        verticalLayout_2 = box(new QVBoxLayout(view), "verticalLayout_2");
        scrollArea = new QScrollArea(view);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setWidgetResizable(true);
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        scrollAreaWidgetContents->setGeometry(QRect(0, 0, 612, 706));
        verticalLayout = box(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout");
        wndMain = new QWidget(scrollAreaWidgetContents);
        wndMain->setObjectName(QStringLiteral("wndMain"));
        verticalLayout->addWidget(wndMain);
        wndSpace = filler(scrollAreaWidgetContents, "wndSpace");
        verticalLayout->addWidget(wndSpace);
        wndSubContainer = filler(scrollAreaWidgetContents, "wndSubContainer");
        verticalLayout_3 = box(new QVBoxLayout(wndSubContainer), "verticalLayout_3");
        btnSubControll = new QAlarmListItem(wndSubContainer);
        btnSubControll->setObjectName(QStringLiteral("btnSubControll"));
        btnSubControll->setFocusPolicy(Qt::NoFocus);
        btnSubControll->setCheckable(true);
        btnSubControll->setText(QString());
        verticalLayout_3->addWidget(btnSubControll);
        wndSub = new QWidget(wndSubContainer);
        wndSub->setObjectName(QStringLiteral("wndSub"));
        verticalLayout_3->addWidget(wndSub);
        wndSubSpace = filler(wndSubContainer, "wndSubSpace");
        verticalLayout_3->addWidget(wndSubSpace);
        wndSubSpace2 = filler(wndSubContainer, "wndSubSpace2");
        verticalLayout_3->addWidget(wndSubSpace2);
        verticalLayout->addWidget(wndSubContainer);
        // setWidget() takes ownership of the contents, which were created without a parent.
        scrollArea->setWidget(scrollAreaWidgetContents);
        verticalLayout_2->addWidget(scrollArea);
    }
};

QAlarmListItemView::QAlarmListItemView(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
    // NewItem's callers cast these two layouts to QVBoxLayout, so both have to stay of that type.
    auto* mainBox = new QVBoxLayout(m_ui->wndMain);
    mainBox->setSpacing(0);
    mainBox->setContentsMargins(0, 10, 0, 0);
    auto* subBox = new QVBoxLayout(m_ui->wndSub);
    subBox->setSpacing(0);
    subBox->setContentsMargins(0, 0, 0, 10);
    m_ui->wndSubContainer->hide();
    // Checked means expanded. setChecked() does not emit clicked, which is why the slot is called
    // by hand below to bring the widgets in line.
    m_ui->btnSubControll->setChecked(true);
    connect(m_ui->btnSubControll, &QAbstractButton::clicked, this, &QAlarmListItemView::OnSubControllClicked);
    connect(&m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QAlarmListItemView::OnGroupBtnClicked);
    OnSubControllClicked();
}

QAlarmListItemView::~QAlarmListItemView()
{
    delete m_ui;
}

QAlarmListItem* QAlarmListItemView::NewItem(const QString& text, int id, QVBoxLayout* box)
{
    auto* item = new QAlarmListItem(this);
    item->setText(text);
    item->SetId(id);
    // The box's layout moves the item from this view to the widget it belongs to, which then owns
    // it.
    box->addWidget(item);
    // The first item of an empty list is the current one; code's check reports nothing.
    const bool first = m_group.buttons().isEmpty();
    // The emptiness test has to come before this call, since afterwards the group holds at least
    // this item.
    m_group.addButton(item);
    if (first)
        item->setChecked(true);
    return item;
}

void QAlarmListItemView::AddMainItem(const QString& text, int id)
{
    // Hidden items remain in the group, which is how one taken away by HideItem is found and
    // brought back.
    for (QAbstractButton* button : m_group.buttons()) {
        if (button->text() == text) {
            button->show();
            return;
        }
    }
    NewItem(text, id, static_cast<QVBoxLayout*>(m_ui->wndMain->layout()));
}

void QAlarmListItemView::AddSubItem(const QString& text, int id)
{
    // No search for an equal text here, unlike AddMainItem: a second call with the same text adds
    // a second item.
    NewItem(text, id, static_cast<QVBoxLayout*>(m_ui->wndSub->layout()))->SetIndent(30);
}

QAlarmListItem* QAlarmListItemView::FindItem(int id) const
{
    // With duplicate ids the item added first wins, so later ones cannot be reached by id.
    for (QAbstractButton* button : m_group.buttons()) {
        auto* item = qobject_cast<QAlarmListItem*>(button);
        if (item != nullptr && item->GetId() == id)
            return item;
    }
    return nullptr;
}

void QAlarmListItemView::HideItem(int id)
{
    QAlarmListItem* item = FindItem(id);
    if (item == nullptr)
        return;
    // An exclusive group keeps one button checked, so the check must move to another item. With
    // ids 1, 2, 3 and 3 current, HideItem(3) clicks item 1 and the owner gets id 1 before 3
    // disappears. If the item is itself the first, it stays checked and its signal is sent again.
    if (item->isChecked()) {
        // A click (not a plain check) so the owner follows the new current item, even a hidden one.
        QAbstractButton* first = m_group.buttons().first();
        first->click();
    }
    item->hide();
}

void QAlarmListItemView::SetItemMark(int id, bool on)
{
    if (QAlarmListItem* item = FindItem(id))
        item->SetMark(on);
}

void QAlarmListItemView::SetItemMarkByText(const QString& text, bool on)
{
    for (QAbstractButton* button : m_group.buttons()) {
        auto* item = qobject_cast<QAlarmListItem*>(button);
        if (item != nullptr && item->text() == text) {
            item->SetMark(on);
            return;
        }
    }
}

int QAlarmListItemView::CurrentItemId() const
{
    const auto* item = qobject_cast<const QAlarmListItem*>(m_group.checkedButton());
    return item != nullptr ? item->GetId() : -1;
}

void QAlarmListItemView::ShowSubGroup(bool show)
{
    // Exactly one of the two is shown, since both expand vertically: without the sub group,
    // wndSpace keeps the main items at the top.
    m_ui->wndSubContainer->setVisible(show);
    m_ui->wndSpace->setVisible(!show);
}

void QAlarmListItemView::SetSubGroupTitle(const QString& title)
{
    m_ui->btnSubControll->setText(title);
}

QList<QAlarmListItem*> QAlarmListItemView::Items() const
{
    QList<QAlarmListItem*> items;
    // The header is not in the group and so is not returned; SubGroupHeader() gives access to it.
    for (QAbstractButton* button : m_group.buttons()) {
        if (auto* item = qobject_cast<QAlarmListItem*>(button))
            items.append(item);
    }
    return items;
}

QAlarmListItem* QAlarmListItemView::SubGroupHeader() const
{
    return m_ui->btnSubControll;
}

void QAlarmListItemView::OnSubControllClicked()
{
    const bool expanded = m_ui->btnSubControll->isChecked();
    // When folded, wndSubSpace2 takes the height that wndSub and wndSubSpace had, so the header
    // stays at the top of the container.
    m_ui->wndSub->setVisible(expanded);
    m_ui->wndSubSpace->setVisible(expanded);
    m_ui->wndSubSpace2->setVisible(!expanded);
}

void QAlarmListItemView::OnGroupBtnClicked(QAbstractButton* button)
{
    auto* item = qobject_cast<QAlarmListItem*>(button);
    if (item == nullptr)
        return;
    emit SignalCurrentItemChanged(item->text(), item->GetId());
}
