#pragma once

// Result codes of the live-view core's operations; 0 is done, -1 no record, argument or object.
inline constexpr int kNoComponent = -7001;        // a component or the window area is not attached
inline constexpr int kNoRecord = -7900;           // the window has no record
inline constexpr int kStreamRefused = -7901;      // the identifier does not parse or the stream request failed
inline constexpr int kPlayParamRefused = -7903;   // the render component refused the play parameters
inline constexpr int kPlaySessionRefused = -7904; // the render component refused the session
inline constexpr int kNoVideo = -7906;            // a stream-type switch on a window without video
inline constexpr int kPlayModeRefused = -7907;    // the render component refused the play mode
inline constexpr int kNoSuchWindow = -7910;       // the target window does not exist or none is selected
