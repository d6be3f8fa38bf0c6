-- Which of the goal domain's incremental reads would return rows, in one
-- round trip: a quiet sync then sends three requests instead of sixteen (the
-- goals and steps changed since the bound are read alongside, as they are
-- the reads that most often answer something), and only the reads that
-- answer something go out after it.
--
-- Each answer is the EXISTS of exactly the filter the client's read sends,
-- under the caller's own rights (SECURITY INVOKER: the row rules apply as
-- they do to the read), so a read the answer skips would have returned no row.
-- Planned for the values given on every call, as the reads are: a plan made
-- for any bound would scan whole tables.
CREATE FUNCTION public.goal_domain_changes(p_since timestamptz, p_user_id uuid) RETURNS jsonb
    LANGUAGE plpgsql
    STABLE
    SECURITY INVOKER
    SET search_path = ''
    SET plan_cache_mode = force_custom_plan
AS $$
BEGIN
RETURN jsonb_build_object(
    'categories', EXISTS (SELECT 1 FROM public.categories
                          WHERE user_id = p_user_id AND updated_at >= p_since),
    'tags', EXISTS (SELECT 1 FROM public.tags
                    WHERE user_id = p_user_id AND updated_at >= p_since),
    'entity_type_colors', EXISTS (SELECT 1 FROM public.entity_type_colors
                                  WHERE user_id = p_user_id AND updated_at >= p_since),
    'goal_tags', EXISTS (SELECT 1 FROM public.goal_tags WHERE created_at >= p_since),
    'goal_categories', EXISTS (SELECT 1 FROM public.goal_categories WHERE created_at >= p_since),
    'timer_sessions', EXISTS (SELECT 1 FROM public.timer_sessions
                              WHERE user_id = p_user_id AND updated_at >= p_since),
    'goal_notifications', EXISTS (SELECT 1 FROM public.goal_notifications
                                  WHERE user_id = p_user_id AND updated_at >= p_since),
    'goal_steps_deleted', EXISTS (SELECT 1 FROM public.goal_steps
                                  WHERE updated_at >= p_since AND deleted_at IS NOT NULL),
    'goal_notes', EXISTS (SELECT 1 FROM public.goal_notes
                          WHERE updated_at >= p_since AND deleted_at IS NULL),
    'participant_progress', EXISTS (SELECT 1 FROM public.participant_progress
                                    WHERE updated_at >= p_since AND deleted_at IS NULL),
    'participant_progress_deleted', EXISTS (SELECT 1 FROM public.participant_progress
                                            WHERE updated_at >= p_since AND deleted_at IS NOT NULL),
    'participant_settings', EXISTS (SELECT 1 FROM public.participant_settings
                                    WHERE updated_at >= p_since AND deleted_at IS NULL),
    'participant_settings_deleted', EXISTS (SELECT 1 FROM public.participant_settings
                                            WHERE updated_at >= p_since AND deleted_at IS NOT NULL),
    'goal_partners', EXISTS (SELECT 1 FROM public.v_goal_partners_detailed
                             WHERE user_id = p_user_id AND status = 'active'));
END
$$;

REVOKE EXECUTE ON FUNCTION public.goal_domain_changes(timestamptz, uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.goal_domain_changes(timestamptz, uuid) TO authenticated, service_role;
