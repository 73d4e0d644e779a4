/*
 * Shows the picture that comes with an identity read and passes the whole event on when the user
 * confirms. An event arrives in OnPersonIDEvent on the reader's thread, crosses to the dialog's
 * thread through SignalPersonIDEventOccur, and is shown and kept by OnIDEventOccur. OnClickSaveBtn
 * then emits the kept event in SignalOkBtnClick. The OK button starts disabled, is enabled by a
 * picture that loads, and is disabled again on closing. The dialog is registered with the shared
 * reader from construction until its destructor removes it.
 */
#include "ACS/ACSUserManager/acsuserbasicinfovistorsnap.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "meridmodel/acsuserdatamanager.h"

ACSUserBasicInfoVistorSnap::ACSUserBasicInfoVistorSnap(MeridModel::ACSUserDataManager* store,
                                                       OrbSdk::IORBSDKEntity* entity, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi(GetCentralWidget());
    SetTitle(tr("Face contrast identity card photo"));
    picLabel->clear();
    // Nothing has been read yet, so there is nothing to confirm; ShowPicture enables the button.
    SetButtonEnable(Ok, false);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSUserBasicInfoVistorSnap::OnClickSaveBtn);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSUserBasicInfoVistorSnap::CloseWindBtn);

    // With no store the address stays empty and no device is added, but the dialog still listens
    // to the reader.
    int port = 0;
    QString address;
    QString user;
    QString password;
    if (store)
        store->GetAchConnectInfo(port, address, user, password);
    QSharedPointer<Cardix::ACHPersonIDReader> reader = Cardix::ACHPersonIDReader::Instance();
    reader->SetSDKEntity(entity);
    reader->AddListener(this);
    if (!address.isEmpty())
        reader->AddDevice(address, port, user, password);

    // A queued connection copies its arguments by type name, so Qt must know the type before an
    // event is queued.
    qRegisterMetaType<Cardix::PersonIDEvent_t>("Cardix::PersonIDEvent_t");
    // Emitted on the reader's thread, so Qt queues it to this dialog's.
    connect(this, &ACSUserBasicInfoVistorSnap::SignalPersonIDEventOccur, this,
            &ACSUserBasicInfoVistorSnap::OnIDEventOccur);
}

ACSUserBasicInfoVistorSnap::~ACSUserBasicInfoVistorSnap()
{
    // The reader calls no listener after this returns, so no event reaches a half-destroyed dialog.
    if (Cardix::ACHPersonIDReader::HasInstance())
        Cardix::ACHPersonIDReader::Instance()->RemoveListener(this);
}

void ACSUserBasicInfoVistorSnap::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ACSUserBasicInfoVistorSnap"));
    form->resize(312, 350);
    form->setWindowTitle(QStringLiteral("ACSUserBasicInfoVistorSnap"));
    verticalLayout_3 = new QVBoxLayout(form);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(1, 1, 1, 1);
    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumSize(310, 50);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    picLabel = new QLabel(widget);
    picLabel->setObjectName(QStringLiteral("picLabel"));
    picLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    picLabel->setMinimumSize(300, 200);
    gridLayout->addWidget(picLabel, 0, 0, 1, 3);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout->addItem(verticalSpacer, 1, 1);
    verticalLayout_3->addWidget(widget);
}

// Does nothing but emit, because widgets may not be touched from the reader's thread. Events of a
// kind other than 1 are dropped.
int ACSUserBasicInfoVistorSnap::OnPersonIDEvent(Cardix::PersonIDEvent_t event)
{
    if (event.kind == 1)
        emit SignalPersonIDEventOccur(event);
    return 0;
}

void ACSUserBasicInfoVistorSnap::OnIDEventOccur(Cardix::PersonIDEvent_t event)
{
    ShowPicture(event.picturePath);
    m_event = event;
}

// Clears the label first, so an empty path, a missing file or an unreadable image leaves it blank.
void ACSUserBasicInfoVistorSnap::ShowPicture(const QString& path)
{
    picLabel->clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    // Fits the picture into the label without distortion: 600 by 800 in a label of 300 by 200 is
    // scaled by 0.25 to 150 by 200.
    picLabel->setPixmap(
        QPixmap::fromImage(image.scaled(picLabel->width(), picLabel->height(), Qt::KeepAspectRatio, Qt::FastTransformation)));
    picLabel->setAlignment(Qt::AlignHCenter);
    picLabel->show();
    SetButtonEnable(Ok, true);
}

void ACSUserBasicInfoVistorSnap::RefreshTitle()
{
    // An empty path makes ShowPicture return right after clearing, so the old picture goes when
    // the title is refreshed.
    ShowPicture(QString());
    const bool online = Cardix::ACHPersonIDReader::Instance()->IsDeviceConnect();
    SetTitle(QStringLiteral("%1(%2)").arg(tr("Face contrast identity card photo"),
                                         online ? tr("ACH Device Online") : tr("ACH Device offline")));
}

void ACSUserBasicInfoVistorSnap::MoveToScreenCenter()
{
    // Without any screen a size of 1920 by 1080 is assumed, which puts the window at (1920 - 430)
    // / 2 = 745 and (1080 - 325) / 2 = 377.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect desktop = shown ? shown->geometry() : QRect(0, 0, 1920, 1080);
    setGeometry((desktop.width() - 430) / 2, (desktop.height() - 325) / 2, 430, 325);
}

// Disabling OK here means that the dialog, when shown again, waits for a new picture. The event
// stays in m_event, so KeptEvent still returns it.
void ACSUserBasicInfoVistorSnap::ClearAndClose()
{
    picLabel->clear();
    SetButtonEnable(Ok, false);
    close();
}

void ACSUserBasicInfoVistorSnap::OnClickSaveBtn()
{
    if (m_event.picturePath.isEmpty())
        return;
    // Emitted before the dialog is cleared and closed, so directly connected receivers still find
    // it open.
    emit SignalOkBtnClick(m_event);
    ClearAndClose();
}

void ACSUserBasicInfoVistorSnap::CloseWindBtn()
{
    ClearAndClose();
}

void ACSUserBasicInfoVistorSnap::OnCloseBtmClicked()
{
    CloseWindBtn();
}
