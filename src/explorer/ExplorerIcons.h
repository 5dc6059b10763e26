#pragma once

#include "explorer/ExplorerNodes.h"

#include <QIcon>
#include <QString>

// The pictures of the explorer: one per node image of the tree, one per tool.
QIcon NodeIcon(NodeImage image);
QIcon ExplorerToolIcon(const QString& key);
