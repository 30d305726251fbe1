// The import tool's pooled allocation: 157 size classes, each served by a
// block pool, with a 4-byte class header in front of every block handed out.
// Private to the tool: the global operator new and delete are left alone, and
// the tool reaches the pools through PooledAlloc and PooledFree. The bytes
// handed out are aligned for any type (the header sits just before them).
// MC_NO_MEMPOOL or MC_NO_FACTORY in the environment, read once at the first
// allocation, send every allocation to the plain heap without a header.
#ifndef MCOREPOOL_H
#define MCOREPOOL_H

#include "MCOREfactory.h"

#include <cstddef>

constexpr int kPooledClassCount = 157;
// The class of a block that came from the heap.
constexpr int kPooledHeapClass = 157;

// Null for a size of 0, and when the memory runs out (after one call of the new-handler).
void* PooledAlloc(std::size_t prmSize);
// A null block is ignored.
void PooledFree(void* prmBlockP);

// The class in the header of a block from PooledAlloc while the pools are in use.
int PooledBlockClass(const void* prmBlockP);
// The pool of a class; null while the pools are not set up (before the first
// allocation, when switched off, after the exit tear-down).
const MCOREfactory* PooledPool(int prmClass);

#endif
