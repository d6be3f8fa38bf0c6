#pragma once

class PersistentModel;

// Keeps an object that a view shows (one ModelContext::fetchShown made) in its
// context: while a hold on it is alive the context does not let it go, so every
// read of its row gives this object. A hold does not outlive the context.
class ModelHold
{
public:
    ModelHold() = default;
    explicit ModelHold(PersistentModel* object);
    ModelHold(const ModelHold& other);
    ModelHold(ModelHold&& other) noexcept;
    ModelHold& operator=(ModelHold other) noexcept;
    ~ModelHold();

    PersistentModel* get() const { return m_object; }

private:
    PersistentModel* m_object = nullptr;
};
