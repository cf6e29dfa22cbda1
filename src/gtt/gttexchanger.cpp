#include "gtt/gttexchanger.h"

GttExchanger::GttExchanger(ProjectParams *params) : QObject(nullptr), params(params) {}
