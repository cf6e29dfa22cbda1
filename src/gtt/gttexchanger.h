#pragma once

#include <QObject>

class ProjectParams;

// Reads GTT pattern files and converts them into a band.
class GttExchanger : public QObject
{
    Q_OBJECT

  public:
    explicit GttExchanger(ProjectParams *params);

  private:
    ProjectParams *params;
};
