#include "RealPlayCtrl/crealplaycommand.h"

void CRealPlayCommand::ExecuteCommand(int /*command*/) {}
void CRealPlayCommand::FullScreen() {}
void CRealPlayCommand::CloseVideo() {}
void CRealPlayCommand::CloseAllVideo() {}
void CRealPlayCommand::SwitchLocalRecord() {}
void CRealPlayCommand::SwitchRemoteTalk() {}
void CRealPlayCommand::CapturePicture() {}
void CRealPlayCommand::ContinueCapture() {}
void CRealPlayCommand::SwitchToMainStream() {}
void CRealPlayCommand::SwitchToAssistStream() {}
void CRealPlayCommand::SwitchToAssistStream2() {}
void CRealPlayCommand::ShowImageAdjust() {}
void CRealPlayCommand::SwitchAudio() {}
void CRealPlayCommand::SwitchTalk() {}
void CRealPlayCommand::SwitchInstantReplay() {}
void CRealPlayCommand::OpenPlayback() {}
void CRealPlayCommand::SwitchIvsRule() {}
void CRealPlayCommand::SwitchIvsObject() {}
void CRealPlayCommand::SetFisheyeInstallType(int /*installType*/) {}
void CRealPlayCommand::SetScaleType(int /*scaleType*/) {}
void CRealPlayCommand::SetFisheyeDisplayMode(int /*displayMode*/) {}
void CRealPlayCommand::SetVideoSplitMode(int /*mode*/) {}
void CRealPlayCommand::SwitchCrowdMap() {}
void CRealPlayCommand::PlaybackByView(int /*groupId*/, int /*itemId*/) {}

int CRealPlayCommand::OnCaptureResult(int /*requestId*/, const Nexa::PicCaptureResult_t* /*result*/)
{
    return 0;
}

int CRealPlayCommand::OnMultiCaptureResult(int /*requestId*/, int /*failed*/,
                                           const std::vector<Nexa::PicCaptureInfo_t>& /*pictures*/)
{
    return 0;
}

int CRealPlayCommand::OnPictureNotify(int /*requestId*/, int /*kind*/)
{
    return 0;
}
