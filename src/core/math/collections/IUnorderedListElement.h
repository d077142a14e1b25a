#pragma once
// An element that knows its own index in the one list holding it, so that the unordered-list
// operations of ListUtills remove it with one swap instead of a search.

namespace qv {

class IUnorderedListElement {
public:
    virtual ~IUnorderedListElement() = default;
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
};

} // namespace qv
