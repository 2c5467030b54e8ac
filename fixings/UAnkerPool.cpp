/*
 * Keeps the database name given at construction; no other state.
 */
#include "UAnkerPool.h"

TAnkerPool::TAnkerPool(const QString& databaseName) : databaseName_(databaseName) {}

TAnkerPool::~TAnkerPool() = default;
