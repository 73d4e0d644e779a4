#include "RealPlayCtrl/Ptz/qnewcruise.h"

#include <QBitmap>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QRegExpValidator>
#include <QStandardItemModel>

#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"

namespace {
const QString kSkinDir = QStringLiteral("./Skin/theme1/vudeve/");
// A cruise's name fits the camera's 32-byte field with its terminator.
const int kNameBytes = 31;

QLabel* Label(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

QNewCruise::QNewCruise(QWidget* parent) : QDlgSkin(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    SetSkin("png", kSkinDir + QStringLiteral("background.png"), QStringLiteral("510,368"), QString());
    resize(510, 368);
    SetDragMoveWidget(this, true);

    auto* close = new PixmapButtonEx(this);
    close->setGeometry(width() - 25, 7, 15, 15);
    close->SetPixmapStrip(kSkinDir + QStringLiteral("close.png"), 5);
    connect(close, &QPushButton::clicked, this, &QNewCruise::close);

    auto* cruiseGroup = new QGroupBox(tr("cruise set"), this);
    cruiseGroup->setGeometry(10, 40, 491, 41);
    Label(tr("Cruise No."), cruiseGroup, QRect(10, 20, 80, 21));
    m_number = new LXGUI::LXLineEdit(cruiseGroup);
    m_number->setGeometry(97, 17, 113, 20);
    m_number->setFrame(false);
    m_number->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[1-9]\\d{0,8}"), Qt::CaseSensitive), this));
    Label(tr("Cruise Name"), cruiseGroup, QRect(223, 20, 80, 21));
    m_name = new LXGUI::LXLineEdit(cruiseGroup);
    m_name->setGeometry(310, 17, 133, 21);
    connect(m_name, &QLineEdit::textChanged, this, &QNewCruise::OnTextChanged);

    auto* pointGroup = new QGroupBox(tr("cruise in points"), this);
    pointGroup->setGeometry(10, 90, 491, 241);
    Label(tr("Preset"), pointGroup, QRect(10, 20, 80, 21));
    m_presetBox = new LXGUI::LXComboBox(pointGroup);
    m_presetBox->setGeometry(97, 17, 113, 21);
    Label(tr("Stop Time(s)"), pointGroup, QRect(223, 20, 80, 21));
    m_stopTime = new LXGUI::LXLineEdit(pointGroup);
    m_stopTime->setGeometry(310, 17, 133, 20);
    m_stopTime->setValidator(new QIntValidator(m_stopTime));
    m_stopTime->setMaxLength(10);
    auto* add = new PixmapButtonEx(QStringLiteral("./Skin/theme1/real/left.png"), tr("Add"), pointGroup);
    add->setGeometry(97, 50, 43, 24);
    auto* modify = new PixmapButtonEx(QStringLiteral("./Skin/theme1/real/right.png"), tr("Modify"), pointGroup);
    modify->setGeometry(140, 50, 43, 24);
    const QString buttonStrip = kSkinDir + QStringLiteral("button.png");
    auto* remove = new PixmapButtonEx(buttonStrip, tr("Delete"), pointGroup);
    remove->setGeometry(190, 50, 71, 24);

    m_list = new LXGUI::LXTableView(pointGroup);
    m_list->setGeometry(10, 80, 471, 151);
    m_list->setHeader(new QHeaderView(Qt::Horizontal, m_list));
    m_model = new QStandardItemModel(0, 3);
    const QString headers[3] = {tr("No."), tr("Name"), tr("Stay Time")};
    for (int column = 0; column < 3; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnWidth(0, 50);
    m_list->setColumnWidth(1, 330);
    m_list->header()->setStretchLastSection(true);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnHidden(1, true);
    connect(m_list, &QAbstractItemView::clicked, this, &QNewCruise::OnTableItemClicked);

    auto* ok = new PixmapButtonEx(buttonStrip, tr("OK"), this);
    ok->setGeometry(340, 337, 71, 24);
    auto* quit = new PixmapButtonEx(buttonStrip, tr("Quit"), this);
    quit->setGeometry(420, 337, 71, 24);
    connect(quit, &QPushButton::clicked, this, &QNewCruise::close);

    if (QPtzFunc* func = FindPtzFunc(this)) {
        func->SetLineEdit(2, m_number);
        func->SetLineEdit(3, m_name);
        func->SetComboBox(2, m_presetBox);
        func->SetLineEdit(4, m_stopTime);
        func->SetButton(30, add);
        func->SetButton(31, modify);
        func->SetButton(32, remove);
        func->SetButton(33, ok);
        func->SetTableView(4, m_list);
        func->SetDialog(2, this);
    }
}

QNewCruise::~QNewCruise()
{
    m_list->setModel(nullptr);
    delete m_model;
}

void QNewCruise::OnTextChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const int cursor = edit->cursorPosition();
    disconnect(edit, &QLineEdit::textChanged, this, &QNewCruise::OnTextChanged);
    edit->setText(TruncateByUtf8Bytes(text, kNameBytes));
    edit->setCursorPosition(cursor);
    connect(edit, &QLineEdit::textChanged, this, &QNewCruise::OnTextChanged);
}

void QNewCruise::OnTableItemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    m_presetBox->setCurrentIndex(m_presetBox->findText(m_model->index(row, 0).data().toString(),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_stopTime->setText(m_model->index(row, 2).data().toString());
}

void QNewCruise::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    const QBitmap mask = PaintedBackground().mask();
    if (!mask.isNull())
        setMask(mask);
}
