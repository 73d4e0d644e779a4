#include "playbtnnames.h"

#include <QCoreApplication>

const std::array<const char*, PlayBtnCount> PlayBtnNames = {
    QT_TRANSLATE_NOOP("QObject", "LocalRecord"),   QT_TRANSLATE_NOOP("QObject", "CaptchPicture"),
    QT_TRANSLATE_NOOP("QObject", "PTZ_Control"),   QT_TRANSLATE_NOOP("QObject", "Audio"),
    QT_TRANSLATE_NOOP("QObject", "Zoom In"),       QT_TRANSLATE_NOOP("QObject", "InstantReplay"),
    QT_TRANSLATE_NOOP("QObject", "CloseVideo"),    QT_TRANSLATE_NOOP("QObject", "CancelBinding"),
    QT_TRANSLATE_NOOP("QObject", "Shout"),         QT_TRANSLATE_NOOP("QObject", "Unlock"),
    QT_TRANSLATE_NOOP("QObject", "Play"),          QT_TRANSLATE_NOOP("QObject", "Pause"),
    QT_TRANSLATE_NOOP("QObject", "PlayFast"),      QT_TRANSLATE_NOOP("QObject", "PlaySlow"),
    QT_TRANSLATE_NOOP("QObject", "OneFramePlay"),  QT_TRANSLATE_NOOP("QObject", "OneFrameBack"),
    QT_TRANSLATE_NOOP("QObject", "PlayVolume"),    QT_TRANSLATE_NOOP("QObject", "RecordList"),
    QT_TRANSLATE_NOOP("QObject", "PlayNext"),      QT_TRANSLATE_NOOP("QObject", "PlayPrew"),
    QT_TRANSLATE_NOOP("QObject", "PtzLeftUp"),     QT_TRANSLATE_NOOP("QObject", "PtzUp"),
    QT_TRANSLATE_NOOP("QObject", "PtzRightUp"),    QT_TRANSLATE_NOOP("QObject", "PtzLeft"),
    QT_TRANSLATE_NOOP("QObject", "PtzRight"),      QT_TRANSLATE_NOOP("QObject", "PtzLeftDown"),
    QT_TRANSLATE_NOOP("QObject", "PtzDown"),       QT_TRANSLATE_NOOP("QObject", "PtzRightDown"),
    QT_TRANSLATE_NOOP("QObject", "Ptz3DSite"),     QT_TRANSLATE_NOOP("QObject", "PtzSoundTalk"),
    QT_TRANSLATE_NOOP("QObject", "StreamType"),    QT_TRANSLATE_NOOP("QObject", "Audio1"),
    QT_TRANSLATE_NOOP("QObject", "Audio2"),
    "", "", "", "", "", "", "", "", "", "",
};

QVector<QString> PlayBtnTexts = [] {
    // Runs before any translator is installed, so this yields the names themselves.
    QVector<QString> texts(PlayBtnCount);
    for (int i = 0; i < PlayBtnCount; ++i)
        texts[i] = QString::fromLatin1(PlayBtnNames[i]);
    return texts;
}();

const QVector<QString>& TranslatePlayBtnNames()
{
    for (int i = 0; i < PlayBtnCount; ++i) {
        PlayBtnTexts[i] = *PlayBtnNames[i] ? QCoreApplication::translate("QObject", PlayBtnNames[i])
                                           : QString();
    }
    return PlayBtnTexts;
}
