/*
 * Builds the basic-information page: a grid with captions in column 0, input fields in column 1,
 * extras beside them and the photo block on the right. SetupUi creates the widgets through the
 * small helpers above it, places them, fixes the tab order and finally calls RetranslateUi, which
 * supplies the texts. The helpers give each widget its object name and parent, so the page owns
 * the widgets and the struct merely points to them. Limits set here are starting values that the
 * page may replace.
 */
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"

namespace {

// Without AlignAbsolute, Qt mirrors this in a right-to-left layout, so the captions stay next to
// their fields there too.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;

// The label stays empty until RetranslateUi gives it a text, so a new caption needs a line there
// as well.
QLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(kLabelAlignment);
    return label;
}

// Equal minimum and maximum values pin a dimension: a minimum of 180 by 20 with a maximum of 180
// by 24 fixes the width and leaves the height four pixels of play.
template <typename Widget>
Widget* NewField(QWidget* parent, const char* name, QSize minimum, QSize maximum)
{
    auto* field = new Widget(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumSize(minimum);
    field->setMaximumSize(maximum);
    return field;
}

// The format has no leading zeros for month, day and hour, so 5 March 2024 at seven past nine
// shows as 2024/3/5 9:07:00. The height is capped at 22 whatever minimum is passed.
LXGUI::LXDateTimeEdit* NewDateTimeEdit(QWidget* parent, const char* name, QSize minimum)
{
    auto* edit = NewField<LXGUI::LXDateTimeEdit>(parent, name, minimum, QSize(180, 22));
    edit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    edit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    edit->setCalendarPopup(true);
    return edit;
}

// The width is just the preferred size; the Expanding policy lets the spacer take up what is left
// over. A spacer is no QObject, so it has no name or parent and belongs to the layout it is added
// to.
QSpacerItem* NewHorizontalSpacer(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem* NewVerticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

// Meant for a page without a layout, since a widget can have just one. Widgets are created with
// their final parent, because gridLayout has no parent of its own until it joins gridLayout_3 near
// the end.
void ACSUserBasicInfoForm::SetupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ACSUserBasicInfoWidget"));
    page->resize(731, 416);
    page->setWindowTitle(QStringLiteral("Form"));

    gridLayout_3 = new QGridLayout(page);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    gridLayout_3->setContentsMargins(50, 10, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    {
        int left = 0, right = 0, bottom = 0, top = 0;
        // Read first so that just the top margin is changed. The gap at the top comes from the
        // fixed 20-pixel spacer in row 0.
        gridLayout->getContentsMargins(&left, &top, &right, &bottom);
        gridLayout->setContentsMargins(left, 0, right, bottom);
    }
    topSpacer = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout->addItem(topSpacer, 0, 0);

    // Created in this order so that the focus chain before the tab order matches the page's history.
    label = NewLabel(page, "label");
    gridLayout->addWidget(label, 1, 0);
    label_2 = NewLabel(page, "label_2");
    gridLayout->addWidget(label_2, 2, 0);
    label_5 = NewLabel(page, "label_5");
    gridLayout->addWidget(label_5, 5, 0);
    EditPersonName = NewField<Facetta::LXLineEditEx>(page, "EditPersonName", QSize(180, 20), QSize(180, 24));
    gridLayout->addWidget(EditPersonName, 2, 1);
    label_6 = NewLabel(page, "label_6");
    label_6->setMaximumSize(QSize(QWIDGETSIZE_MAX, 20));
    gridLayout->addWidget(label_6, 6, 0);
    cboPersonCardType = NewField<Facetta::VoComboBox>(page, "cboPersonCardType", QSize(180, 20), QSize(180, 30));
    gridLayout->addWidget(cboPersonCardType, 5, 1);
    EditPersonID = NewField<Facetta::LXLineEditEx>(page, "EditPersonID", QSize(180, 20), QSize(180, 30));
    // A starting limit; the constructor of ACSUserBasicInfoWidget sets 10.
    EditPersonID->setMaxLength(9);
    gridLayout->addWidget(EditPersonID, 1, 1);
    label_3 = NewLabel(page, "label_3");
    gridLayout->addWidget(label_3, 3, 0);

    // The photo has a container with its own grid, so its height does not stretch single rows of
    // the main grid. Equal expanding spacers on both sides keep the picture centred, and the
    // spacer in row 4 pushes picture and tip upwards.
    widget_2 = new QWidget(page);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    gridLayout_2 = new QGridLayout(widget_2);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    photoLeftSpacer = NewHorizontalSpacer(40);
    horizontalLayout_4->addItem(photoLeftSpacer);
    lblPersonPic = new Facetta::VoPersonImage(widget_2);
    lblPersonPic->setObjectName(QStringLiteral("lblPersonPic"));
    // Fixed keeps the picture at its size hint, and the minimum guarantees at least 151 by 201.
    lblPersonPic->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblPersonPic->setMinimumSize(QSize(151, 201));
    horizontalLayout_4->addWidget(lblPersonPic);
    photoRightSpacer = NewHorizontalSpacer(40);
    horizontalLayout_4->addItem(photoRightSpacer);
    gridLayout_2->addLayout(horizontalLayout_4, 0, 1);
    lblPersonPicTip = NewField<QLabel>(widget_2, "lblPersonPicTip", QSize(0, 20), QSize(2010, 20));
    lblPersonPicTip->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(lblPersonPicTip, 1, 1);
    photoBottomSpacer = NewVerticalSpacer();
    gridLayout_2->addItem(photoBottomSpacer, 4, 1);
    // Spans rows 0 to 9 and columns 3 to 5. The validity row is row 12, below this block, so its
    // day count can use column 3 again.
    gridLayout->addWidget(widget_2, 0, 3, 10, 3);

    label_8 = NewLabel(page, "label_8");
    gridLayout->addWidget(label_8, 8, 0);
    dateTimeStartTm = NewDateTimeEdit(page, "dateTimeStartTm", QSize(180, 20));
    gridLayout->addWidget(dateTimeStartTm, 12, 1);
    label_9 = NewLabel(page, "label_9");
    gridLayout->addWidget(label_9, 12, 0);

    widget_3 = NewField<QWidget>(page, "widget_3", QSize(0, 20), QSize(180, 24));
    horizontalLayout_5 = new QHBoxLayout(widget_3);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    // Made without NewLabel on purpose of layout: the default left alignment keeps the number and
    // its unit close together, where right alignment would push each to the far edge of its cell.
    lblInterval = new QLabel(widget_3);
    lblInterval->setObjectName(QStringLiteral("lblInterval"));
    horizontalLayout_5->addWidget(lblInterval);
    label_13 = new QLabel(widget_3);
    label_13->setObjectName(QStringLiteral("label_13"));
    horizontalLayout_5->addWidget(label_13);
    gridLayout->addWidget(widget_3, 12, 3, 1, 2);

    dateTimeEndTm = NewDateTimeEdit(page, "dateTimeEndTm", QSize(180, 0));
    gridLayout->addWidget(dateTimeEndTm, 12, 2);
    EditOpenDoorPwd = NewField<LXGUI::LXLineEdit>(page, "EditOpenDoorPwd", QSize(180, 20), QSize(180, 24));
    EditOpenDoorPwd->setMaxLength(6);
    // Hides the characters on the screen only; text() still returns what was typed, and
    // GetPersonInfo relies on that.
    EditOpenDoorPwd->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(EditOpenDoorPwd, 7, 1);
    cboPersonDeps = NewField<Facetta::VoComboBox>(page, "cboPersonDeps", QSize(180, 20), QSize(180, 30));
    gridLayout->addWidget(cboPersonDeps, 3, 1);
    label_4 = NewLabel(page, "label_4");
    gridLayout->addWidget(label_4, 4, 0);
    EditPersonCardNO = NewField<LXGUI::LXLineEdit>(page, "EditPersonCardNO", QSize(180, 20), QSize(180, 24));
    gridLayout->addWidget(EditPersonCardNO, 4, 1);
    SelectCardIDType = NewField<Facetta::VoComboBox>(page, "SelectCardIDType", QSize(120, 24), QSize(120, 24));
    gridLayout->addWidget(SelectCardIDType, 4, 2);
    EditPersonCardPwd = NewField<LXGUI::LXLineEdit>(page, "EditPersonCardPwd", QSize(180, 20), QSize(180, 30));
    // Together with the left alignment this keeps the password on the left even if the application
    // runs right to left.
    EditPersonCardPwd->setLayoutDirection(Qt::LeftToRight);
    EditPersonCardPwd->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    EditPersonCardPwd->setMaxLength(6);
    EditPersonCardPwd->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(EditPersonCardPwd, 6, 1);
    label_7 = NewLabel(page, "label_7");
    label_7->setMaximumSize(QSize(120, QWIDGETSIZE_MAX));
    gridLayout->addWidget(label_7, 7, 0);
    lineEditTime = NewField<LXGUI::LXLineEdit>(page, "lineEditTime", QSize(180, 20), QSize(180, 30));
    gridLayout->addWidget(lineEditTime, 8, 1);
    label_10 = NewLabel(page, "label_10");
    label_10->setMaximumSize(QSize(100, QWIDGETSIZE_MAX));
    gridLayout->addWidget(label_10, 9, 0);

    // The container is at most 180 wide, like the fields above it. The count takes 15, the device
    // box at least 158 and the spacer prefers 5, which makes 178 with no spacing or margins, so a
    // wider minimum for one part has to be taken from another.
    widget = NewField<QWidget>(page, "widget", QSize(0, 0), QSize(180, 24));
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    lblFaceDataCount = NewField<QLabel>(widget, "lblFaceDataCount", QSize(15, 20), QSize(15, 20));
    horizontalLayout->addWidget(lblFaceDataCount);
    cmbDeviceSelect = NewField<AcsComboBoxTreeCtrl>(widget, "cmbDeviceSelect", QSize(158, 23), QSize(170, 26));
    cmbDeviceSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout->addWidget(cmbDeviceSelect);
    faceSpacer = new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(faceSpacer);
    gridLayout->addWidget(widget, 9, 1);

    wdtExtract = NewField<QWidget>(page, "wdtExtract", QSize(0, 0), QSize(500, QWIDGETSIZE_MAX));
    horizontalLayout_3 = new QHBoxLayout(wdtExtract);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(5);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    btnExtract = NewField<QPushButton>(wdtExtract, "btnExtract", QSize(23, 23), QSize(23, 23));
    btnExtract->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Clicking the button leaves the keyboard focus in the field being edited.
    btnExtract->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_3->addWidget(btnExtract);
    extractSpacer = NewHorizontalSpacer(40);
    horizontalLayout_3->addItem(extractSpacer);
    gridLayout->addWidget(wdtExtract, 9, 2);

    label_UsingTimePrompt = new QLabel(page);
    label_UsingTimePrompt->setObjectName(QStringLiteral("label_UsingTimePrompt"));
    gridLayout->addWidget(label_UsingTimePrompt, 8, 2);

    // Column 6 lies to the right of the photo block and takes the spare width, so the columns
    // before it stay together. The spacer in row 13 does the same for spare height.
    validitySpacer = NewHorizontalSpacer(40);
    gridLayout->addItem(validitySpacer, 12, 6);
    bottomSpacer = NewVerticalSpacer();
    gridLayout->addItem(bottomSpacer, 13, 1);

    // From here on gridLayout belongs to the page's own layout, which positions everything added
    // above.
    gridLayout_3->addLayout(gridLayout, 0, 0);

    // Each call puts the second widget directly after the first, so the calls must follow the
    // chain from start to end. A field added in the middle needs two calls: one from its
    // predecessor and one to its successor.
    QWidget::setTabOrder(EditPersonID, EditPersonName);
    QWidget::setTabOrder(EditPersonName, cboPersonDeps);
    QWidget::setTabOrder(cboPersonDeps, EditPersonCardNO);
    QWidget::setTabOrder(EditPersonCardNO, SelectCardIDType);
    QWidget::setTabOrder(SelectCardIDType, cboPersonCardType);
    QWidget::setTabOrder(cboPersonCardType, EditPersonCardPwd);
    QWidget::setTabOrder(EditPersonCardPwd, EditOpenDoorPwd);
    QWidget::setTabOrder(EditOpenDoorPwd, lineEditTime);
    QWidget::setTabOrder(lineEditTime, dateTimeStartTm);
    QWidget::setTabOrder(dateTimeStartTm, dateTimeEndTm);
    QWidget::setTabOrder(dateTimeEndTm, btnExtract);

    // RetranslateUi uses the labels without testing for null, so it can run only once all of them
    // exist. connectSlotsByName looks children up by object name and for that reason also comes
    // last.
    RetranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

// Also resets the face count and the day count to 0 and clears the photo tip, so a call on a
// filled page must be followed by showing those values again.
void ACSUserBasicInfoForm::RetranslateUi(QWidget*)
{
    // The struct has no tr of its own, so the page's class name is passed as the context. The
    // English texts are the lookup keys: changing one here detaches it from its translation.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("ACSUserBasicInfoWidget", text);
    };
    label->setText(tr("Person ID:"));
    label_2->setText(tr("Name:"));
    label_3->setText(tr("Department:"));
    label_4->setText(tr("Card No.:"));
    label_5->setText(tr("Card Type:"));
    label_6->setText(tr("Card pwd:"));
    label_7->setText(tr("Opendoor pwd:"));
    label_8->setText(tr("Useing time:"));
    label_UsingTimePrompt->setText(tr("Please set a different than last time"));
    label_10->setText(tr("Face count:"));
    lblFaceDataCount->setText(tr("0"));
    btnExtract->setText(QString());
    label_9->setText(tr("Invaild time:"));
    lblInterval->setText(tr("0"));
    label_13->setText(tr("Days"));
    lblPersonPic->setText(QString());
    lblPersonPicTip->setText(QString());
}
