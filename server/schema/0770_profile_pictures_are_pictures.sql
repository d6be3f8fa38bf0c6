-- The profile pictures and panel backgrounds are public: anyone may open
-- them at the site's address, so the bucket takes only the pictures a
-- browser shows in place, never a page, a drawing that can carry a script,
-- or bytes of any type. The apps store JPEG there.
UPDATE storage.buckets
SET allowed_mime_types = ARRAY['image/jpeg', 'image/png', 'image/gif', 'image/webp']
WHERE id = 'Profile Pics';
