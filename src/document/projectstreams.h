#pragma once

#include <QDataStream>

class ProjectParams;
class BandModel;
class MovesModel;
class ThreadingModel;

// The four blocks of a project file. Each writer streams its fields into a byte array of
// its own and appends it with its length. Each reader refuses a damaged block as a whole:
// it sets the stream status to ReadCorruptData and leaves its object untouched.
// The model readers take the dimensions and format of the file from the parameters block
// that was read just before, through the model's own parameters.

QDataStream &operator<<(QDataStream &out, ProjectParams &params);
QDataStream &operator>>(QDataStream &in, ProjectParams &params);
QDataStream &operator<<(QDataStream &out, BandModel &band);
QDataStream &operator>>(QDataStream &in, BandModel &band);
QDataStream &operator<<(QDataStream &out, MovesModel &moves);
QDataStream &operator>>(QDataStream &in, MovesModel &moves);
QDataStream &operator<<(QDataStream &out, ThreadingModel &threading);
QDataStream &operator>>(QDataStream &in, ThreadingModel &threading);
