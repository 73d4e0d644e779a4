#pragma once

// Whether the logged-in operator may change a wall: put a source on a window or delete a composed wall.
// The page is opened only with the video wall's right, but sources, drops and keys reach the wall by roads
// of their own, so each acts only after asking here. A refusal tells the operator why.
bool MayOperateWall();
