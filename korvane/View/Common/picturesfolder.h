#pragma once

#include <QString>

// The folder a picture export proposes: the user's pictures folder where it exists, else the home folder
// (a name proposed in a folder that is not there cannot be saved).
QString ProposedPicturesFolder();
