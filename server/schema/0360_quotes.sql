-- The quotes "/api/random" picks from: public-domain sayings, so the quote
-- panel works against this backend without any outside service. Not in
-- schema public: nothing reads or writes them through "/rest/v1".

CREATE TABLE veyrune_meta.quotes (
    id serial PRIMARY KEY,
    content text NOT NULL CHECK (btrim(content) <> ''),
    author text NOT NULL CHECK (btrim(author) <> '')
);

INSERT INTO veyrune_meta.quotes (content, author) VALUES
    ('Well begun is half done.', 'Aristotle'),
    ('We are what we repeatedly do. Excellence, then, is not an act, but a habit.', 'Will Durant'),
    ('The journey of a thousand miles begins with a single step.', 'Lao Tzu'),
    ('It does not matter how slowly you go as long as you do not stop.', 'Confucius'),
    ('Knowing is not enough; we must apply. Willing is not enough; we must do.', 'Johann Wolfgang von Goethe'),
    ('Energy and persistence conquer all things.', 'Benjamin Franklin'),
    ('Lost time is never found again.', 'Benjamin Franklin'),
    ('Well done is better than well said.', 'Benjamin Franklin'),
    ('Be not afraid of going slowly; be afraid only of standing still.', 'Chinese proverb'),
    ('The secret of getting ahead is getting started.', 'Mark Twain'),
    ('Nothing will work unless you do.', 'Maya Angelou'),
    ('He who has a why to live can bear almost any how.', 'Friedrich Nietzsche'),
    ('What we achieve inwardly will change outer reality.', 'Plutarch'),
    ('Waste no more time arguing what a good man should be. Be one.', 'Marcus Aurelius'),
    ('You have power over your mind, not outside events. Realize this, and you will find strength.',
        'Marcus Aurelius'),
    ('It is not that we have a short time to live, but that we waste a lot of it.', 'Seneca'),
    ('Luck is what happens when preparation meets opportunity.', 'Seneca'),
    ('First say to yourself what you would be; and then do what you have to do.', 'Epictetus'),
    ('No great thing is created suddenly.', 'Epictetus'),
    ('Do not wait to strike till the iron is hot; but make it hot by striking.', 'William Butler Yeats'),
    ('Go confidently in the direction of your dreams. Live the life you have imagined.', 'Henry David Thoreau'),
    ('The best way out is always through.', 'Robert Frost'),
    ('Act as if what you do makes a difference. It does.', 'William James'),
    ('Great acts are made up of small deeds.', 'Lao Tzu'),
    ('Little by little, one travels far.', 'J. R. R. Tolkien'),
    ('Patience and diligence, like faith, remove mountains.', 'William Penn'),
    ('Whatever you do, do it well.', 'Walt Whitman'),
    ('Do what you can, with what you have, where you are.', 'Theodore Roosevelt'),
    ('Believe you can and you are halfway there.', 'Theodore Roosevelt'),
    ('Quality is not an act, it is a habit.', 'Aristotle');
