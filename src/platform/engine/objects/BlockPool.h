#pragma once
// Fixed-size blocks for the engine's many small objects (scene objects, components, the
// control blocks of their handles). Each size (in steps of 16 bytes, up to MaxBlock) has its
// own free list carved from large slabs, so making and freeing an object costs a few
// instructions, and objects of one type made one after another lie side by side, which the
// per-frame walks over behaviours read in order. Slabs are kept for reuse, never handed back.
// Any thread may allocate and free; a short lock guards the lists.

#include <atomic>
#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    // Under the address checker engine objects and their lists come from the plain heap
    // instead, so a use after free is still caught there.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool ForEngineObjects = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool ForEngineObjects = false;
#else
    static constexpr bool ForEngineObjects = true;
#endif
#else
    static constexpr bool ForEngineObjects = true;
#endif
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxBlock = 1024;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The pool engine objects come from (never destroyed: objects may go during static teardown).
    static BlockPool& Shared();

    // A block of at least `size` bytes, aligned to 16; sizes above MaxBlock come from the heap.
    void* Allocate(std::size_t size);
    // `size` must be the size the block was asked for.
    void Free(void* block, std::size_t size) noexcept;

    // Blocks handed out and not yet freed (sizes up to MaxBlock).
    std::size_t BlocksInUse() const { return _inUse.load(std::memory_order_relaxed); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        Slab* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* cursor = nullptr; // the untouched rest of the newest slab
        char* end = nullptr;
    };
    static constexpr std::size_t ClassCount = MaxBlock / Granule;
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }
    void Lock() noexcept;
    void Unlock() noexcept { _locked.store(false, std::memory_order_release); }
    void* Carve(SizeClass& sizeClass, std::size_t blockSize);

    SizeClass _classes[ClassCount];
    Slab* _slabs = nullptr;
    std::atomic<bool> _locked{false};
    std::atomic<std::size_t> _inUse{0}; // changed under the lock only
};

// Standard allocator over the shared pool (control blocks made with std::allocate_shared, the
// lists of scene objects); the plain heap where the pool is off for engine objects.
template <typename T> struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <typename U> BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if constexpr (!BlockPool::ForEngineObjects) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(BlockPool::Shared().Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (!BlockPool::ForEngineObjects) {
            ::operator delete(p);
            return;
        }
        BlockPool::Shared().Free(p, n * sizeof(T));
    }
    template <typename U> bool operator==(const BlockPoolAllocator<U>&) const noexcept { return true; }
};

} // namespace engine
