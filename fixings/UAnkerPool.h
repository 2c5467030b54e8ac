#pragma once
// The anchors of the catalogue with the anchor arrangement, the loads of the
// active route's anchor points and the anchor checks. The data module creates
// and owns the one pool. This is the seam that the anchor checks fill: the
// pool is created on the catalogue database and keeps its name.

#include <QString>

class TAnkerPool {
public:
    explicit TAnkerPool(const QString& databaseName);
    virtual ~TAnkerPool();

    const QString& DatabaseName() const { return databaseName_; }

private:
    QString databaseName_;
};
