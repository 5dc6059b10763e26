#pragma once

// Finding the explorer's nodes and rows and using them with the mouse, for
// the explorer's own tests and the walks through the main window.

#include "explorer/frmExplorer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The node at the end of a path of node names from the root; nullptr when
// there is none.
inline QTreeWidgetItem* findNode(QTreeWidget* tree, const QStringList& path)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int count = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* candidate = node ? node->child(i) : tree->topLevelItem(i);
            if (frmExplorer::NodeName(candidate) == text)
                next = candidate;
        }
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

// The path of a project file of the program's projects folder.
inline QStringList projectPath(const QString& name)
{
    return {"Corvane Software", "TALLIX Projects", name};
}

// A point on a node's text, inside the tree's view however deep the node;
// the node is brought into view first.
inline QPoint textPoint(QTreeWidget* tree, QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(node);
    tree->doItemsLayout();
    const QRect rect = tree->visualItemRect(node);
    return {qMin(rect.left() + 4, tree->viewport()->width() - 2), rect.center().y()};
}

// A click on a node, as the mouse gives it.
inline void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, textPoint(tree, node));
}

// A double click as the mouse gives it: a click, then the double click and
// its release.
inline void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    const QPoint point = textPoint(tree, node);
    QWidget* view = tree->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, point);
    QMouseEvent event(QEvent::MouseButtonDblClick, point, view->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
    QTest::mouseRelease(view, Qt::LeftButton, {}, point);
}

// A row's value by its label.
inline QString detail(const frmExplorer* explorer, const QString& label)
{
    for (const DetailRow& row : explorer->rows()) {
        if (row.item == label)
            return row.value;
    }
    return QStringLiteral("<no row ") + label + QLatin1Char('>');
}
