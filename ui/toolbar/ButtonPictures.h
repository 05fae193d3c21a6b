#pragma once
// The pictures of the toolbar buttons and the close button, each with a
// normal and a disabled image.

#include <QIcon>

QIcon SavePicture();
QIcon PrintPicture();
QIcon ClosePicture();
QIcon LoadCandidatePicture();
QIcon ChartPicture();
QIcon DeepValidationPicture();
QIcon RankPicture();
QIcon ProfilePicture();
QIcon StopPicture();
QIcon StandingsPicture();
