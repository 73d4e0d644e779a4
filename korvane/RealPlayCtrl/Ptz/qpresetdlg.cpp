#include "RealPlayCtrl/Ptz/qpresetdlg.h"

#include <QBitmap>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"

namespace {
const QString kSkinDir = QStringLiteral("./Skin/theme1/vudeve/");
const int kWidth = 510;
const int kHeight = 300;
// A preset's name fits the camera's 32-byte field with its terminator.
const int kNameBytes = 31;
// Button types of the command object.
const int kSetPresetType = 18;

PixmapButtonEx* Caption(QWidget* parent, const QString& text, int x)
{
    auto* caption = new PixmapButtonEx(text, parent);
    const QPixmap header = QPixmap(kSkinDir + QStringLiteral("tab_header.png")).copy(0, 0, 50, 19);
    caption->SetPixmaps(header, header, header, QPixmap(), QPixmap());
    caption->setGeometry(x, 45, caption->fontMetrics().horizontalAdvance(text) + 15, 19);
    return caption;
}
} // namespace

QPresetDlg::QPresetDlg(QWidget* parent) : QDlgSkin(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    SetSkin("png", kSkinDir + QStringLiteral("background.png"), QStringLiteral("510,300"), QString());
    resize(kWidth, kHeight);
    SetTitle(tr("Preset"));
    SetDragMoveWidget(this, true);

    auto* close = new PixmapButtonEx(this);
    close->setGeometry(width() - 25, 7, 15, 15);
    close->SetPixmapStrip(kSkinDir + QStringLiteral("close.png"), 5);
    connect(close, &QPushButton::clicked, this, &QPresetDlg::close);

    Caption(this, tr("Preset"), 30);
    Caption(this, tr("Preset List"), 219);

    auto* numberLabel = new QLabel(tr("No."), this);
    numberLabel->setGeometry(30, 94, 40, 21);
    numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setGeometry(30, 135, 40, 21);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_number = new LXGUI::LXLineEdit(this);
    m_number->setGeometry(75, 91, 115, 21);
    m_number->setFrame(false);
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9]\\d{0,2}")),
                                                           m_number));
    m_name = new LXGUI::LXLineEdit(this);
    m_name->setGeometry(75, 132, 115, 21);
    m_name->setFrame(false);
    connect(m_name, &QLineEdit::textChanged, this, &QPresetDlg::OnTextChanged);

    m_model = new QStandardItemModel(0, 2);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("Name")});
    m_list = new LXGUI::LXTableView(this);
    m_list->setGeometry(219, 64, 262, 170);
    m_list->setHeader(new QHeaderView(Qt::Horizontal, m_list));
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 60);
    m_list->header()->setStretchLastSection(true);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_list, &QAbstractItemView::clicked, this, &QPresetDlg::OnTableItemClicked);

    const QString buttonStrip = kSkinDir + QStringLiteral("button.png");
    m_set = new PixmapButtonEx(buttonStrip, tr("Set"), this);
    m_set->setGeometry(35, 208, 71, 24);
    auto* remove = new PixmapButtonEx(buttonStrip, tr("Delete"), this);
    remove->setGeometry(115, 208, 71, 24);
    auto* ok = new PixmapButtonEx(buttonStrip, tr("OK"), this);
    ok->setGeometry(325, 255, 71, 24);
    auto* cancel = new PixmapButtonEx(buttonStrip, tr("Cancel"), this);
    cancel->setGeometry(415, 255, 71, 24);
    connect(cancel, &QPushButton::clicked, this, &QPresetDlg::close);

    if (QPtzFunc* func = FindPtzFunc(this)) {
        func->SetButton(kSetPresetType, m_set);
        func->SetLineEdit(0, m_number);
        func->SetLineEdit(1, m_name);
        func->SetTableView(0, m_list);
        func->SetDialog(0, this);
    }
}

QPresetDlg::~QPresetDlg()
{
    // The list goes with the dialog's children, after this; it must not look at a deleted model.
    m_list->setModel(nullptr);
    delete m_model;
}

void QPresetDlg::OnTableItemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_number->setText(m_model->index(index.row(), 0).data().toString());
    m_name->setText(m_model->index(index.row(), 1).data().toString());
}

void QPresetDlg::OnTextChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const int cursor = edit->cursorPosition();
    disconnect(edit, &QLineEdit::textChanged, this, &QPresetDlg::OnTextChanged);
    edit->setText(TruncateByUtf8Bytes(text, kNameBytes));
    edit->setCursorPosition(cursor);
    connect(edit, &QLineEdit::textChanged, this, &QPresetDlg::OnTextChanged);
}

void QPresetDlg::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    // The dialog takes the shape of its background; a background without transparency keeps it whole.
    const QBitmap mask = PaintedBackground().mask();
    if (!mask.isNull())
        setMask(mask);
}
