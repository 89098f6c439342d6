/*
 * Holds records through unique_ptr in a vector, so each record stays at one address while the
 * array grows or shrinks. Callers may keep the reference Append returns for as long as the record
 * is in the array. Iteration yields the records themselves rather than their pointers. Clear
 * removes records one at a time from the back, which fixes the order of destruction.
 */
#pragma once
// An ordered array of owned records; destroying the array destroys its
// records from the last to the first.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quorvex {

template <typename Record>
class OwningArray {
public:
    OwningArray() = default;
    ~OwningArray() { Clear(); }
    OwningArray(const OwningArray&) = delete;
    OwningArray& operator=(const OwningArray&) = delete;
    OwningArray(OwningArray&&) noexcept = default;
    // The records held before the move are destroyed, last first, before the other array's records
    // are taken over.
    OwningArray& operator=(OwningArray&& other) noexcept
    {
        if (this != &other) {
            Clear();
            records_ = std::move(other.records_);
        }
        return *this;
    }

    Record& Append(std::unique_ptr<Record> record)
    {
        records_.push_back(std::move(record));
        return *records_.back();
    }
    // `index` must be below Size. The records after it move down by one, and the caller now owns
    // the one taken out.
    std::unique_ptr<Record> Take(size_t index)
    {
        std::unique_ptr<Record> record = std::move(records_[index]);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
        return record;
    }
    void Clear()
    {
        // Popping one record at a time destroys the last first. Clearing the vector in one call
        // would leave that order to the library.
        while (!records_.empty())
            records_.pop_back();
    }

    size_t Size() const { return records_.size(); }
    bool IsEmpty() const { return records_.empty(); }
    Record& operator[](size_t index) { return *records_[index]; }
    const Record& operator[](size_t index) const { return *records_[index]; }

    // Iteration over the records themselves.
    template <typename Pointer, typename Value>
    class Iterator {
    public:
        explicit Iterator(Pointer at) : at_(at) {}
        // The stored iterator points at a unique_ptr, so it is dereferenced twice to reach the
        // record.
        Value& operator*() const { return **at_; }
        Value* operator->() const { return at_->get(); }
        Iterator& operator++() { ++at_; return *this; }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        Pointer at_;
    };
    using iterator = Iterator<typename std::vector<std::unique_ptr<Record>>::iterator, Record>;
    using const_iterator = Iterator<typename std::vector<std::unique_ptr<Record>>::const_iterator, const Record>;
    iterator begin() { return iterator(records_.begin()); }
    iterator end() { return iterator(records_.end()); }
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

private:
    std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace quorvex
